/*
 * Writes a label as TSPL commands appended to output: BeginLabel empties it and writes the header,
 * the element methods add their commands, and EndLabel closes with PRINT. The native writers
 * return false before they append anything, which leaves the element to another route such as a
 * bitmap. They return true when the element is dealt with, and for a barcode or symbol that can
 * also mean that nothing was written.
 */
#include "label/encoders/tspl/tspl_encoder.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "label/element/dot_math.h"
#include "label/encoders/base/ansi_command_text.h"
#include "label/encoders/base/command_format.h"
#include "label/encoders/base/nearest_height.h"
#include "label/encoders/base/quoted_field.h"
#include "label/page/k_paper.h"

namespace orvane {

using kest::gfx::Point;

namespace {

constexpr char kQuote = '"';

struct BarcodeType {
  std::u16string_view symbology;
  const char* type;
};

constexpr BarcodeType kBarcodeTypes[] = {
    {u"UPC A", "UPCA"}, {u"UPC E", "UPCE"}, {u"EAN 13", "EAN13"},   {u"EAN 8", "EAN8"},
    {u"Code 39", "39"}, {u"Code 93", "93"}, {u"Code 128", "EAN128"}, {u"Codabar", "CODA"},
};

// 0.1 mm to whole millimetres, halves away from zero.
int32_t Millimetres(int64_t tenths) {
  // Division truncates toward zero, so the half is added with the value's sign: 15 gives 20 / 10 =
  // 2, and -15 gives -20 / 10 = -2.
  return SaturateInt32(tenths >= 0 ? (tenths + 5) / 10 : (tenths - 5) / 10);
}

// Adds up the cells, the gaps between them (one fewer than the cells) and both margins, in 64 bits
// so that large counts do not overflow. 3 cells of 400 with gaps of 20 and margins of 10 give 1200
// + 40 + 20 = 1260. A count below 1 is taken as 1.
int64_t SheetTenths(int32_t count, int32_t cell, int32_t gap, int32_t marginA, int32_t marginB) {
  const int64_t n = std::max(count, 1);
  return n * cell + (n - 1) * gap + marginA + marginB;
}

}  // namespace

TSPLEncoder::TSPLEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup)
    : GraphicRouteEncoder(paper, copies, printerSetup, GraphicFamily::Row) {}

void TSPLEncoder::WriteHeader(int32_t gapFirst, int32_t gapSecond, bool speedAndDensity) {
  output.clear();
  ApplyOriginShift();
  const int32_t width = Millimetres(
      SheetTenths(paper.columns, paper.cellWidth, paper.columnGap, paper.leftMargin, paper.rightMargin));
  const int32_t height = Millimetres(
      SheetTenths(paper.rows, paper.cellHeight, paper.rowGap, paper.topMargin, paper.bottomMargin));
  const bool quarter = rotation == 90 || rotation == 270;
  AppendFormat(output, "SIZE %d mm,%d mm\r\nGAP %d mm,%d mm\r\n", quarter ? height : width, quarter ? width : height,
               gapFirst, gapSecond);
  if (speedAndDensity) output.append("SPEED 4\r\nDENSITY 8\r\n");
  output.append("DIRECTION 1\r\nCLS\r\n");
}

void TSPLEncoder::BeginLabel() {
  const int32_t across = Millimetres(paper.offsetX);
  const int32_t down = Millimetres(paper.offsetY);
  const bool quarter = rotation == 90 || rotation == 270;
  // WriteHeader turns SIZE but writes the gaps as given, so the two offsets are swapped here.
  // Offsets of 30 and 0 on a page turned by 90 degrees give "GAP 0 mm,3 mm".
  WriteHeader(quarter ? down : across, quarter ? across : down, true);
}

// The GAP line is constant here, whatever the paper's offsets and the rotation are.
void TSPLEncoderGPRT::BeginLabel() { WriteHeader(3, 0, true); }

void TSPLEncoderHPRT::BeginLabel() { WriteHeader(2, 0, false); }

void TSPLEncoder::EndLabel() { AppendFormat(output, "PRINT %d,1\r\n", copies); }

void TSPLEncoder::AppendGraphic(const GraphicOutput& graphic, Point origin) {
  // Mode 1 ORs the rows into the label: a graphic adds its ink, as on the drawn sheet, and its white
  // dots leave what was printed before (mode 0 would blank it).
  AppendFormat(output, "BITMAP %d,%d,%d,%d,1,", origin.x, origin.y, graphic.bytesPerRow, graphic.rows);
  // The rows are raw binary, so they are appended as a range; a text format would stop at a zero
  // byte.
  output.append(graphic.bytes.begin(), graphic.bytes.end());
  output.append("\r\n");
}

void TSPLEncoder::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) {
  // BAR draws solid upright or level rules, so a dashed or slanting line becomes a graphic. A line
  // whose ends coincide still counts as a rule.
  if (dashStyle != 0 || (x1 != x2 && y1 != y2)) {
    LineGraphic(x1, y1, x2, y2, width, dashStyle);
    return;
  }
  LabelRect rule;
  if (PrintedRule(x1, y1, x2, y2, width, rule))
    AppendFormat(output, "BAR %d,%d,%d,%d\r\n", rule.left, rule.top, rule.Width(), rule.Height());
}

bool TSPLEncoder::WriteNativeBox(const ShapeValues& box) {
  LabelRect outline;
  // BOX has no part for rounded corners in the form written here, so a radius needs a graphic. It
  // takes two opposite corners, while ELLIPSE below takes a corner and a size.
  if (box.cornerRadius != 0 || !PlainOutline(box, outline)) return false;
  AppendFormat(output, "BOX %d,%d,%d,%d,%d\r\n", outline.left, outline.top, outline.right, outline.bottom,
               box.strokeWidth);
  return true;
}

bool TSPLEncoder::WriteNativeEllipse(const ShapeValues& ellipse) {
  LabelRect outline;
  if (!PlainOutline(ellipse, outline)) return false;
  AppendFormat(output, "ELLIPSE %d,%d,%d,%d,%d\r\n", outline.left, outline.top, outline.Width(), outline.Height(),
               ellipse.strokeWidth);
  return true;
}

void TSPLEncoder::EscapeText(std::u16string_view text) { output.append(ToAnsi(EscapeTsplField(text))); }

// Finishes a command: the caller has already written everything up to the comma before the quoted
// field, and the line end is added here.
void TSPLEncoder::AppendQuoted(std::u16string_view text) {
  output.push_back(kQuote);
  EscapeText(text);
  output.push_back(kQuote);
  output.append("\r\n");
}

bool TSPLEncoder::WriteBarcode(const BarcodeValues& b) {
  const int32_t angle = ElementAngle(b.rotation);
  if (b.asGraphic || b.fitToBox || angle % 90 != 0 || b.textPosition != 2) return false;
  // The command numbers the alignments from 1, so 0 to 2 are written as 1 to 3 below; another
  // value has no counterpart and goes back to the caller.
  if (b.textAlignment < 0 || b.textAlignment > 2) return false;
  const auto entry = std::find_if(std::begin(kBarcodeTypes), std::end(kBarcodeTypes),
                                  [&](const BarcodeType& t) { return t.symbology == b.symbology; });
  if (entry == std::end(kBarcodeTypes)) return false;
  const Point at = Printed(b.anchor);
  if (HoldsControlCharacter(b.text) || !OnLabel(at)) return false;
  // True without any output: the text does not fit the symbology, and false would send the element
  // on to another route.
  if (!NativeBarcodeHoldsText(b)) return true;
  const int32_t narrow = b.moduleWidth;
  int32_t wide = narrow;
  // Only Code 39 gets a wide bar different from the narrow one. Ratios from 2.5 up to but not
  // including 3.5 count as 3, the rest as 2: a module of 2 dots gives 6 at ratio 3.0 and 4 at
  // ratio 2.0.
  if (b.symbology == u"Code 39")
    wide = SaturateInt32(int64_t{narrow} * (b.wideRatio >= 2.5f && b.wideRatio < 3.5f ? 3 : 2));
  AppendFormat(output, "BARCODE %d,%d,\"%s\",%d,%d,%d,%d,%d,", at.x, at.y, entry->type, b.barHeight,
               b.textAlignment + 1, angle, narrow, wide);
  AppendQuoted(b.text);
  return true;
}

bool TSPLEncoder::WriteBarcode2D(const Barcode2DValues& s) {
  const int32_t angle = ElementAngle(s.rotation);
  if (s.asGraphic || s.fitToBox || s.hasCentreImage || angle % 90 != 0) return false;
  // Other kinds leave here, so the last branch of the chain below can only be a Data Matrix. A new
  // kind needs a branch there as well as a place in this test.
  if (s.kind != u"QR Code" && s.kind != u"PDF 417" && s.kind != u"Data Matrix") return false;
  // The command cannot turn a Data Matrix: a turned one prints as a graphic.
  if (s.kind == u"Data Matrix" && angle != 0) return false;
  const Point at = Printed({s.x, s.y});
  if (HoldsControlCharacter(s.text) || !OnLabel(at)) return false;
  if (!NativeSymbolHoldsText(s)) return true;
  if (s.kind == u"QR Code") {
    AppendFormat(output, "QRCODE %d,%d,M,%d,A,%d,", at.x, at.y, s.moduleWidth, angle);
  } else if (s.kind == u"PDF 417") {
    AppendFormat(output, "PDF417 %d,%d,%d,%d,%d,", at.x, at.y, s.moduleWidth, s.moduleHeight, angle);
  } else {
    AppendFormat(output, "DMATRIX %d,%d,%d,%d,x%d,0,0,", at.x, at.y, s.moduleWidth, s.moduleHeight, s.moduleWidth);
  }
  AppendQuoted(s.text);
  return true;
}

bool TSPLEncoder::WriteResidentFontText(const TextValues& t) {
  const int32_t angle = ElementAngle(t.rotation);
  if (!t.singleLine || !t.autoSize || t.fitToWidth || t.inverse || angle % 90 != 0) return false;
  static constexpr std::array<int32_t, 4> kHeights = {24, 48, 72, 96};
  // The heights are 24 times 1 to 4, so the index plus one is the magnification: a font height of
  // 70 is nearest to 72 at index 2, and k becomes 3. It is written for both directions, which
  // keeps the proportions.
  const int32_t k = static_cast<int32_t>(NearestHeightIndex(t.fontHeight, kHeights)) + 1;
  const Point at = Printed(t.anchor);
  if (HoldsControlCharacter(t.text) || !OnLabel(at)) return false;
  AppendFormat(output, "TEXT %d,%d,\"TSS24.BF2\",%d,%d,%d,", at.x, at.y, angle, k, k);
  AppendQuoted(t.text);
  return true;
}

}  // namespace orvane
