/*
 * Builds a PPLB job in three strings: setup_ for the printer settings, downloads_ for stored
 * images and format_ for the commands that print the elements. BeginLabel empties and starts them,
 * the drawing methods fill format_, and AppendGraphic also adds to downloads_. TakeOutput joins
 * them with the "N" line between set-up and downloads, so images precede the commands that print
 * them by name.
 */
#include "label/encoders/ppl/pplb_encoder.h"

#include <algorithm>

#include "common/text/text_convert.h"
#include "label/element/dot_math.h"
#include "label/encoders/base/ansi_command_text.h"
#include "label/encoders/base/command_format.h"
#include "label/page/k_paper.h"

namespace orvane {

using kest::gfx::Point;

namespace {

// QR data (UTF-8) for a quoted field: quote and backslash escaped.
std::string QuotedQrData(const std::u16string& text) {
  std::string utf8;
  WideToUtf8(text, utf8);
  std::string out;
  // Going byte by byte is enough, because the bytes of a multi-byte UTF-8 character never equal a
  // quote or backslash. The text a"b becomes a\"b.
  for (char c : utf8) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

}  // namespace

PPLBEncoder::PPLBEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup)
    : GraphicRouteEncoder(paper, copies, printerSetup, GraphicFamily::Ppl) {}

void PPLBEncoder::BeginLabel() {
  ApplyOriginShift();
  const SheetSize sheet = SheetExtent(paper);
  const bool quarter = rotation == 90 || rotation == 270;
  const int32_t width = quarter ? sheet.height : sheet.width;
  const int32_t height = quarter ? sheet.width : sheet.height;
  images_.Reset();
  setup_.clear();
  downloads_.clear();
  format_.clear();
  AppendFormat(setup_, "I%d,E\r\nZN\r\nq%d\r\nO\r\nJF\r\n", 8, width);
  AppendFormat(setup_, "\033KIZZQ%d\r\n\033KI9+%d.%d\r\nZT\r\nQ%d,%d\r\n", 0, 0, 0, height, 0);
  // An octal escape ends after three digits, so the A of Arg stays a letter; written as \x1B, the
  // escape would take the A in as another hexadecimal digit.
  AppendFormat(setup_, "\033Arg\x1B\033label %d %d\r\n\x1B\033exit\r\n", 400, 31);
  AppendFormat(downloads_, "D%d\r\nGK*\r\n", 8);
}

void PPLBEncoder::EndLabel() { AppendFormat(format_, "P%d\r\n", copies > 1 ? copies : 1); }

void PPLBEncoder::TakeOutput(std::string& out) { out = setup_ + "N\r\n" + downloads_ + format_; }

void PPLBEncoder::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) {
  const bool vertical = x1 == x2 && y1 != y2;
  const bool horizontal = y1 == y2 && x1 != x2;
  // Native rules cover solid horizontal and vertical lines; a line with equal ends takes the
  // graphic route as well.
  if (dashStyle != 0 || (!vertical && !horizontal)) {
    LineGraphic(x1, y1, x2, y2, width, dashStyle);
    return;
  }
  LabelRect r;
  if (PrintedRule(x1, y1, x2, y2, width, r))
    AppendFormat(format_, "LO%d,%d,%d,%d\r\n", r.left, r.top, r.Width(), r.Height());
}

bool PPLBEncoder::WriteNativeBox(const ShapeValues& box) {
  LabelRect outline;
  if (box.cornerRadius > 0 || !PlainOutline(box, outline)) return false;
  // This command takes two opposite corners with the stroke between them, unlike LO above, which
  // takes a corner with a width and height.
  AppendFormat(format_, "X%d,%d,%d,%d,%d\r\n", outline.left, outline.top, box.strokeWidth, outline.right,
               outline.bottom);
  return true;
}

bool PPLBEncoder::WriteBarcode2D(const Barcode2DValues& s) {
  // Both the symbol and the page must be unrotated; a symbol turned by 360 degrees counts as
  // unrotated.
  if (s.asGraphic || s.fitToBox || s.hasCentreImage || s.rotation % 360 != 0 || rotation != 0) return false;
  // Data with a control character (a line break would end the command) and symbols whose corner is
  // off the label go as an image.
  if (s.kind != u"QR Code" || HoldsControlCharacter(s.text) || !OnLabel(Point{s.x, s.y})) return false;
  if (!NativeSymbolHoldsText(s)) return true;
  static const char kLevels[] = "LMQH";
  // The clamp keeps the index inside the four letters: a level of -1 gives 'L' and 5 gives 'H'.
  AppendFormat(format_, "b%d,%d,Q,m%d,s%d,e%c,i%c,", s.x, s.y, 1, s.moduleWidth, kLevels[std::clamp(s.level, 0, 3)],
               'A');
  format_.append("\"" + QuotedQrData(s.text) + "\"\r\n");
  return true;
}

void PPLBEncoder::AppendGraphic(const GraphicOutput& graphic, Point origin) {
  const std::string name = images_.Next();
  // The byte count marks where the image data end, as no terminator is written after them. It must
  // therefore match the bytes appended next.
  AppendFormat(downloads_, "GM\"%s\"%zu\n", name.c_str(), graphic.bytes.size());
  downloads_.append(graphic.bytes.begin(), graphic.bytes.end());
  AppendFormat(format_, "GG%d,%d,\"%s\"\r\n", origin.x, origin.y, name.c_str());
}

}  // namespace orvane
