/*
 * Builds an IPL job in output as packets framed by STX and ETX. BeginLabel clears output and
 * writes the set-up, the elements add their raster packets through AppendGraphic, and EndLabel
 * adds the print command, so the calls must come in that order. Lines are sent as graphics too,
 * whatever their direction.
 */
#include "label/encoders/ipl/ipl_encoder.h"

#include "label/page/k_paper.h"

namespace orvane {

namespace {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
constexpr char kEsc = 0x1B;
constexpr char kEtb = 0x17;
constexpr char kCan = 0x18;
constexpr char kSi = 0x0F;
constexpr char kRs = 0x1E;

std::string Prefixed(char control, const std::string& text) { return std::string(1, control) + text; }

}  // namespace

IPLEncoder::IPLEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup)
    : GraphicRouteEncoder(paper, copies, printerSetup, GraphicFamily::Ipl) {}

void IPLEncoder::Packet(const std::string& text) {
  output.push_back(kStx);
  output.append(text);
  output.push_back(kEtx);
}

void IPLEncoder::BeginLabel() {
  output.clear();
  ApplyOriginShift();
  const SheetSize sheet = SheetExtent(paper);
  // A quarter turn swaps the printed width and length, and the offset is then taken from the other
  // axis of the paper.
  const bool quarter = rotation == 90 || rotation == 270;
  const int32_t printedWidth = quarter ? sheet.height : sheet.width;
  const int32_t printedLength = quarter ? sheet.width : sheet.height;
  const int32_t offset = quarter ? paper.offsetXDots : paper.offsetYDots;
  Packet("R");
  Packet(Prefixed(kEsc, "C"));
  // A printerSetup of 0 leaves out these settings; the width and length packets below are sent
  // either way.
  if (printerSetup != 0) {
    Packet(Prefixed(kSi, "F" + std::to_string(offset)));
    for (const char* setup : {"S15", "d10", "T1", "c0", "t0"}) Packet(Prefixed(kSi, setup));
    Packet(Prefixed(kSi, quarter ? "g0,420" : "g1,567"));
  }
  Packet(Prefixed(kSi, "W" + std::to_string(printedWidth)));
  Packet(Prefixed(kSi, "L" + std::to_string(printedLength)));
  Packet(Prefixed(kEsc, "P"));
  Packet("E1;F1");
  Packet("D0");
  Packet("R");
  Packet(Prefixed(kEsc, "E1"));
  Packet(std::string(1, kCan));
  Packet(Prefixed(kEsc, "g0"));
}

void IPLEncoder::EndLabel() {
  Packet("(");
  // Fewer than 2 copies count as 1, so 0 copies still send the quantity "1". ETB follows the
  // number inside the same packet.
  Packet(Prefixed(kRs, std::to_string(copies > 1 ? copies : 1)) + kEtb);
}

void IPLEncoder::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) {
  LineGraphic(x1, y1, x2, y2, width, dashStyle);
}

void IPLEncoder::AppendGraphic(const GraphicOutput& graphic, kest::gfx::Point) {
  // The packed raster carries its place on the label in its start codes.
  output.push_back(kStx);
  output.append(graphic.bytes.begin(), graphic.bytes.end());
  output.push_back(kEtx);
}

}  // namespace orvane
