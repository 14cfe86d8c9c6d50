/*
 * Builds a PPLA job in three strings that TakeOutput joins: downloads_ holds the opening commands
 * and the images, setup_ the format settings, records_ the elements. An image lands in two of
 * them, its bytes in downloads_ and a record with its name in records_. BeginLabel has to run
 * before any element, since it empties all three and sets labelHeightDots_, from which record rows
 * are measured.
 */
#include "label/encoders/ppl/ppla_encoder.h"

#include <algorithm>

#include "common/text/text_convert.h"
#include "label/element/dot_math.h"
#include "label/encoders/base/ansi_command_text.h"
#include "label/encoders/base/command_format.h"
#include "label/page/k_paper.h"

namespace orvane {

using kest::gfx::Point;

namespace {

constexpr char kSoh = 0x01;
constexpr char kStx = 0x02;

// Module sizes 1 to 9 are "1" to "9", 10 to 25 are "A" to "P"; any other size "1".
char Magnification(int32_t module) {
  if (module >= 1 && module <= 9) return char('0' + module);
  if (module >= 10 && module <= 25) return char('A' + module - 10);
  return '1';
}

}  // namespace

PPLAEncoder::PPLAEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup)
    : GraphicRouteEncoder(paper, copies, printerSetup, GraphicFamily::Ppl) {}

// At 203 dpi, 80 dots become 80 * 254 / 203, about 100, which is 10 mm.
int32_t PPLAEncoder::Tenths(int32_t dots) const {
  // One dot is 0.1 mm at 254 dpi; a page without a resolution is taken at that.
  return paper.dpi > 0 ? MulDiv(dots, 254, paper.dpi) : dots;
}

void PPLAEncoder::BeginLabel() {
  ApplyOriginShift();
  const SheetSize sheet = SheetExtent(paper);
  const bool quarter = rotation == 90 || rotation == 270;
  const int32_t width = Tenths(quarter ? sheet.height : sheet.width);
  // Kept in dots, because AppendRecordPosition subtracts from it before converting to 0.1 mm.
  labelHeightDots_ = quarter ? sheet.width : sheet.height;
  const int32_t height = Tenths(labelHeightDots_);
  images_.Reset();
  downloads_.clear();
  setup_.clear();
  records_.clear();
  for (const char* command : {"m", "KI70", "V0"}) downloads_.append(1, kStx).append(command).append("\r\n");
  // A hex escape takes in every hexadecimal digit after it. \x02 can stand directly before M or K,
  // but a command starting with a digit or A to F would need a split literal.
  if (height > 0) AppendFormat(downloads_, "\x02M%04d\r\n", height);
  if (width > 0) AppendFormat(downloads_, "\x02KW%04d\r\n", width);
  AppendFormat(setup_, "H%02d\r\n", 8);
  downloads_.append("\x02xAG*\r\n\x02qB\r\n");
}

void PPLAEncoder::EndLabel() {
  AppendFormat(setup_, "D%d%d\r\n", 1, 1);
  AppendFormat(records_, "^%02d\r\nQ%04d\r\nE\r\n", 1, copies > 1 ? copies : 1);
}

// The downloads go first, so each image stands in the job ahead of the record that names it.
void PPLAEncoder::TakeOutput(std::string& out) {
  out = downloads_;
  out.push_back(kSoh);
  out.append("D\r\n");
  out.push_back(kStx);
  out.append("L\r\n");
  out.append(setup_);
  out.append(records_);
}

// The row is written before the column. On a label 800 dots high at 254 dpi, a bottom of 700 gives
// the row 0100. The 64-bit difference is saturated, so extreme coordinates cannot overflow.
void PPLAEncoder::AppendRecordPosition(int32_t left, int32_t bottom) {
  AppendFormat(records_, "%04d%04d", Tenths(SaturateInt32(int64_t{labelHeightDots_} - bottom)), Tenths(left));
}

void PPLAEncoder::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) {
  const bool vertical = x1 == x2 && y1 != y2;
  const bool horizontal = y1 == y2 && x1 != x2;
  // Dashed and slanted lines go as graphics, and so does a line whose two ends are the same point.
  if (dashStyle != 0 || (!vertical && !horizontal)) {
    LineGraphic(x1, y1, x2, y2, width, dashStyle);
    return;
  }
  LabelRect r;
  // When there is no printed rule, the line is dropped without a record or an image.
  if (!PrintedRule(x1, y1, x2, y2, width, r)) return;
  records_.append("A2\r\n1X11000");
  AppendRecordPosition(r.left, r.bottom);
  AppendFormat(records_, "l%04d%04d\r\nA1\r\n", Tenths(r.Width()), Tenths(r.Height()));
}

bool PPLAEncoder::WriteNativeBox(const ShapeValues& box) {
  LabelRect outline;
  if (box.cornerRadius > 0 || !PlainOutline(box, outline)) return false;
  records_.append("1X11000");
  AppendRecordPosition(outline.left, outline.bottom);
  const int32_t stroke = Tenths(box.strokeWidth);
  AppendFormat(records_, "b%04d%04d%04d%04d\r\nA1\r\n", Tenths(outline.Width()), Tenths(outline.Height()), stroke,
               stroke);
  return true;
}

bool PPLAEncoder::WriteBarcode2D(const Barcode2DValues& s) {
  if (s.asGraphic || s.fitToBox || s.hasCentreImage || s.rotation % 360 != 0 || rotation != 0) return false;
  if (s.kind != u"QR Code") return false;
  // A line break would end the record and a control character could start a command: such data go
  // as an image; so does a symbol whose corner is off the label.
  if (HoldsControlCharacter(s.text) || !OnLabel(Point{s.x, s.bottom})) return false;
  // Returning true without a record keeps the symbol from being sent as an image instead.
  if (!NativeSymbolHoldsText(s)) return true;
  std::string data;
  WideToUtf8(s.text, data);
  // A module of 12 dots gives 'C', the third letter of the range from 10 on.
  const char magnification = Magnification(s.moduleWidth);
  // The module size in 0.1 mm, like every other field of the record.
  AppendFormat(records_, "1W1d%c%c%03d", magnification, magnification, std::clamp(Tenths(s.moduleWidth), 0, 999));
  AppendRecordPosition(s.x, s.bottom);
  records_.append(data).append("\r\n");
  return true;
}

void PPLAEncoder::AppendGraphic(const GraphicOutput& graphic, Point origin) {
  const std::string name = images_.Next();
  downloads_.append(1, kStx).append("IAP").append(name).append(1, '\r');
  downloads_.append(graphic.bytes.begin(), graphic.bytes.end());
  records_.append("1Y11000");
  // The record is placed by the image's lower edge, so the graphic's height is added to its top.
  AppendRecordPosition(origin.x, AddDots(origin.y, graphic.height));
  records_.append(name).append("\r\n");
}

}  // namespace orvane
