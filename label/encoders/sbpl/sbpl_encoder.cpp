/*
 * Writes one label as an SBPL command stream into the shared output string. BeginLabel clears the
 * string and opens the frame, the element operations append to it, and EndLabel adds the quantity
 * and closes the frame, so the calls need that order. Rules and plain boxes become FW commands
 * while their stroke fits two digits; the rest comes back through AppendGraphic.
 */
#include "label/encoders/sbpl/sbpl_encoder.h"

#include <algorithm>
#include <cstdlib>

#include "common/text/text_encode.h"
#include "label/element/dot_math.h"
#include "label/encoders/base/command_format.h"
#include "label/encoders/base/tag_data.h"
#include "label/page/k_paper.h"
#include "label/rfid/rfid_content.h"

namespace orvane {

using kest::gfx::Point;

namespace {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
constexpr char kEsc = 0x1B;

}  // namespace

SBPLEncoder::SBPLEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup)
    : GraphicRouteEncoder(paper, copies, printerSetup, GraphicFamily::Sbpl) {}

void SBPLEncoder::BeginLabel() {
  output.clear();
  ApplyOriginShift();
  const SheetSize sheet = SheetExtent(paper);
  output.push_back(kStx);
  output.append("\033A\033A3V+00000H+0000");
  if (printerSetup != 0)
    for (const char* setup : {"CS3", "#F8", "PH0", "PM0", "IG1"}) output.append(1, kEsc).append(setup);
  const bool quarter = rotation == 90 || rotation == 270;
  // On a quarter turn the sheet's sides swap: 800 wide by 1200 high gives V01200H0800 upright and
  // V00800H1200 at 90.
  AppendFormat(output, "\033A1V%05dH%04d", quarter ? sheet.width : sheet.height, quarter ? sheet.height : sheet.width);
  output.append("\033PS\033WKKest Printing\033%0");
}

void SBPLEncoder::EndLabel() {
  AppendFormat(output, "\033Q%d\033Z", copies > 1 ? copies : 1);
  output.push_back(kEtx);
}

namespace {
// The FW commands carry a stroke in two digits.
constexpr int32_t kMaxRuleStroke = 99;
}  // namespace

// Negative values are raised to 0 because a minus sign would land in the digit field: %05d writes
// -3 as -0003.
void SBPLEncoder::AppendPosition(int32_t x, int32_t y) {
  AppendFormat(output, "\033V%05d\033H%04d", std::max(0, y), std::max(0, x));
}

void SBPLEncoder::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) {
  if (dashStyle != 0 || (x1 != x2 && y1 != y2)) {
    LineGraphic(x1, y1, x2, y2, width, dashStyle);
    return;
  }
  LabelRect r;
  // A rule with no dot on the label appends nothing, not even a position.
  if (!PrintedRule(x1, y1, x2, y2, width, r)) return;
  // The limit applies to the stroke after the cut to the label: a rule 120 dots wide with 80 of
  // them on the label still prints natively.
  if ((RunsDown(x1, x2) ? r.Width() : r.Height()) > kMaxRuleStroke) {
    LineGraphic(x1, y1, x2, y2, width, dashStyle);
    return;
  }
  AppendPosition(r.left, r.top);
  if (RunsDown(x1, x2))
    AppendFormat(output, "\033FW%02dV%05d", r.Width(), r.Height());
  else
    AppendFormat(output, "\033FW%02dH%05d", r.Height(), r.Width());
}

bool SBPLEncoder::WriteNativeBox(const ShapeValues& box) {
  LabelRect outline;
  // PlainOutline comes last because it fills the outline used below. A 200 x 100 box with stroke 4
  // is written as FW0404V00104H00204.
  if (box.cornerRadius != 0 || box.strokeWidth > kMaxRuleStroke || !PlainOutline(box, outline)) return false;
  AppendPosition(outline.left, outline.top);
  AppendFormat(output, "\033FW%02d%02dV%05dH%05d", box.strokeWidth, box.strokeWidth, outline.Height(),
               outline.Width());
  return true;
}

void SBPLEncoder::AppendGraphic(const GraphicOutput& graphic, Point origin) {
  AppendPosition(origin.x, origin.y);
  // The width counts bytes, not dots, and the rows' text must follow the header directly.
  AppendFormat(output, "\033GH%03d%03d", graphic.bytesPerRow, graphic.rows);
  output.append(graphic.text);
}

void SBPLEncoder::EncodeRfid(const RfidContent& content, const std::string& tagData) {
  EncodeRfidValues(content.type, content.hex != 0, content.areaType, content.readonly != 0, tagData);
}

void SBPLEncoder::EncodeRfidValues(int32_t rfidType, bool hex, int32_t areaType, bool readonly,
                                   const std::string& tagData) {
  // Type 0 means no tag write and is tested first, so a read-only flag without a tag does not
  // refuse the job.
  if (rfidType == 0) return;
  if (readonly) {
    Refuse(Refusal::kTagUnsupported);
    return;
  }
  // Both refusals return before anything is appended, so no partial tag command is left in the
  // output.
  if (hex && !IsHexTagData(tagData)) {
    Refuse(Refusal::kTagData);
    return;
  }
  output.append("\033IP0e:h");
  output.append(areaType == 0 ? ",epc:" : ",usr:");
  if (hex) {
    output.append(tagData);
  } else {
    std::string digits;
    // Plain data is sent as the hexadecimal digits of its bytes: AB becomes 4142.
    output.append(BytesToHex(tagData.data(), static_cast<int>(tagData.size()), digits));
  }
  output.push_back(';');
}

}  // namespace orvane
