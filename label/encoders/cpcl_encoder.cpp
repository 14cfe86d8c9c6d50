/*
 * Writes a label as CPCL commands into one output string. BeginLabel must run first, since it
 * empties the string and applies the origin shift, and EndLabel closes the form. The native
 * writers check that the element fits the language and return false before appending anything when
 * it does not; graphics arrive through AppendGraphic. Positions go through Printed before they are
 * written. Native text depends on the variant's TextCommand, TurnNames and NativeInverse.
 */
#include "label/encoders/cpcl_encoder.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "label/element/dot_math.h"
#include "label/encoders/ansi_command_text.h"
#include "label/encoders/command_format.h"
#include "label/page/k_paper.h"

namespace orvane {

using kest::gfx::Point;

namespace {

struct BarcodeCommand {
  std::u16string_view symbology;
  const char* type;
};

// The symbology must match exactly, case and space included; one that is not listed makes
// WriteBarcode return false.
constexpr BarcodeCommand kBarcodeCommands[] = {
    {u"UPC A", "UPCA"}, {u"UPC E", "UPCE"}, {u"EAN 13", "EAN13"}, {u"EAN 8", "EAN8"},
    {u"Code 39", "39"}, {u"Code 93", "93"}, {u"Code 128", "128"}, {u"Codabar", "CODABAR"},
};

// The enum value picks the row, so the rows must keep the order of CpclTurnNames, and the angle
// must be 0, 90, 180 or 270. With kShortInverse, 90 gives "T270 "; the trailing space separates
// the name from the font.
const char* TurnName(CpclTurnNames names, int32_t angle) {
  static const char* const kNames[3][4] = {
      {"TEXT ", "TEXT90 ", "TEXT180 ", "TEXT270 "},
      {"TEXT ", "T270 ", "T180 ", "T90 "},
      {"TEXT ", "TEXT270 ", "TEXT180 ", "TEXT90 "},
  };
  return kNames[static_cast<int>(names)][angle / 90];
}

}  // namespace

CPCLEncoder::CPCLEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup)
    : GraphicRouteEncoder(paper, copies, printerSetup, GraphicFamily::Cpcl) {}

void CPCLEncoder::BeginLabel() {
  output.clear();
  ApplyOriginShift();
  const SheetSize sheet = SheetExtent(paper);
  const bool quarter = rotation == 90 || rotation == 270;
  // The header takes the label height and PW the width, so a quarter turn swaps them: a sheet 800
  // wide and 400 high at 90 degrees gives height 800 and PW 400. The copies stand in the header,
  // so the elements are written once.
  AppendFormat(output, "! 0 %d %d %d %d\r\nPW %d\r\n", paper.templateDpi, paper.templateDpi,
               quarter ? sheet.width : sheet.height, copies, quarter ? sheet.height : sheet.width);
}

void CPCLEncoder::EndLabel() { output.append("FORM\r\nPRINT\r\n"); }

void CPCLEncoder::AppendGraphic(const GraphicOutput& graphic, Point origin) {
  // The first field is the width in bytes, eight dots each, not in dots.
  AppendFormat(output, "EG %d %d %d %d ", graphic.bytesPerRow, graphic.rows, origin.x, origin.y);
  output.append(graphic.text);
  output.append("\r\n");
}

void CPCLEncoder::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) {
  if (dashStyle != 0) {
    LineGraphic(x1, y1, x2, y2, width, dashStyle);
    return;
  }
  Point a = Printed({x1, y1});
  Point b = Printed({x2, y2});
  // Upright and level lines move by half their width across their direction, so the thickness
  // spreads around the coordinate: width 5 at x 100 is written at 98. The test uses the printed
  // points because a page turn can swap the two directions. Slanted lines are not moved.
  const int32_t half = width / 2;
  if (a.x == b.x) {
    a.x = b.x = AddDots(a.x, -half);
  } else if (a.y == b.y) {
    a.y = b.y = AddDots(a.y, -half);
  }
  AppendFormat(output, "LINE %d %d %d %d %d\r\n", a.x, a.y, b.x, b.y, width);
}

bool CPCLEncoder::WriteNativeBox(const ShapeValues& box) {
  Point topLeft, bottomRight;
  if (box.cornerRadius != 0 || !PlainOutline(box, topLeft, bottomRight)) return false;
  AppendFormat(output, "BOX %d %d %d %d %d\r\n", topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, box.strokeWidth);
  return true;
}

bool CPCLEncoder::TextCommand(const TextValues&, CpclTextCommand&) const { return false; }

bool CPCLEncoder::WriteText(const TextValues& t) {
  // The text command prints one line at the font's own size, so text that wraps or must fit a box
  // is turned down.
  if (!t.singleLine || !t.autoSize || t.fitToWidth) return false;
  if (t.inverse && !NativeInverse()) return false;
  const int32_t angle = ElementAngle(t.rotation);
  if (angle % 90 != 0) return false;
  CpclTextCommand command;
  std::string data;
  // Both the command and the converted data must be ready before the first append, so a failure
  // leaves the output unchanged.
  if (!TextCommand(t, command) || !ToAnsiLineData(t.text, data)) return false;
  const Point at = Printed(t.anchor);
  output.append(command.prefix);
  output.append(TurnName(TurnNames(), angle));
  AppendFormat(output, "%s %d %d ", command.font.c_str(), at.x, at.y);
  output.append(data);
  output.append("\r\n");
  // No line end is added around prefix and closing, so the variants must end each of their lines
  // with CR LF.
  output.append(command.closing);
  return true;
}

bool CPCLEncoder::WriteBarcode(const BarcodeValues& b) {
  if (b.asGraphic || b.fitToBox || (b.textPosition != 0 && b.textPosition != 2) || ElementAngle(b.rotation) != 0)
    return false;
  const auto entry = std::find_if(std::begin(kBarcodeCommands), std::end(kBarcodeCommands),
                                  [&](const BarcodeCommand& c) { return c.symbology == b.symbology; });
  std::string data;
  if (entry == std::end(kBarcodeCommands) || !ToAnsiLineData(b.text, data)) return false;
  const Point at = Printed(b.anchor);
  // Code 39 with a wide ratio of 2.5 or more gets 3; 2.4 and all other symbologies get 1.
  const int ratio = b.symbology == u"Code 39" && b.wideRatio >= 2.5f ? 3 : 1;
  if (b.textPosition == 2) output.append("BT 7 0 5\r\n");
  AppendFormat(output, "B %s %d %d %d %d %d ", entry->type, b.moduleWidth, ratio, b.barHeight, at.x, at.y);
  output.append(data);
  output.append("\r\n");
  // Switches the caption off again, or the next barcode without text would get one too.
  if (b.textPosition == 2) output.append("BT OFF\r\n");
  return true;
}

bool CPCLEncoder::WriteBarcode2D(const Barcode2DValues& s) {
  if (s.asGraphic || s.fitToBox || s.hasCentreImage || ElementAngle(s.rotation) != 0) return false;
  const bool qr = s.kind == u"QR Code";
  std::string data;
  if ((!qr && s.kind != u"PDF 417") || !ToAnsiLineData(s.text, data)) return false;
  // Returns true with no command written, so text the symbol cannot hold counts as dealt with
  // rather than as unsupported.
  if (!NativeSymbolHoldsText(s)) return true;
  const Point at = Printed({s.x, s.y});
  if (qr) {
    AppendFormat(output, "B QR %d %d M 2 U %d\r\nMA,", at.x, at.y, s.moduleWidth);
    output.append(data);
    output.append("\r\nENDQR\r\n");
  } else {
    AppendFormat(output, "B PDF-417 %d %d XD %d YD %d\r\n", at.x, at.y, s.moduleWidth, s.moduleHeight);
    output.append(data);
    // The end word needs a line of its own, hence the line break after the data.
    output.append("\r\nENDPDF\r\n");
  }
  return true;
}

}  // namespace orvane
