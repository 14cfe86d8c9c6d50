/*
 * Writes a PPLE job straight into output, in the order the elements arrive, between the set-up of
 * BeginLabel and the quantity of EndLabel. The Write methods try a native command and return
 * false, with output untouched, for values they cannot express natively. Images go inline as raw
 * rows through AppendGraphic. Text fields share AppendQuoted, which escapes, quotes and ends the
 * command line.
 */
#include "label/encoders/ppl/pple_encoder.h"

#include <algorithm>
#include <string_view>

#include "label/element/dot_math.h"
#include "label/encoders/base/ansi_command_text.h"
#include "label/encoders/base/command_format.h"
#include "label/encoders/base/nearest_height.h"
#include "label/encoders/base/quoted_field.h"
#include "label/encoders/base/tag_access_password.h"
#include "label/page/k_paper.h"

namespace orvane {

using kest::gfx::Point;

namespace {

constexpr char kQuote = '"';

struct BarcodeCode {
  std::u16string_view symbology;
  const char* code;
};

// Names are matched exactly and in full; a symbology that is not listed makes WriteBarcode return
// false.
constexpr BarcodeCode kBarcodeCodes[] = {
    {u"UPC A", "UA0"},      {u"UPC E", "UE0"},      {u"EAN 13", "E30"},     {u"EAN 8", "E80"},
    {u"Code 39", "3"},      {u"Code 93", "3F"},     {u"Code 128", "1"},     {u"Code 128 A", "1A"},
    {u"Code 128 B", "1B"},  {u"Code 128 C", "1C"},  {u"Codabar", "K"},      {u"Interleaved 2 of 5", "2"},
};

bool IsHexDigits(const std::string& text) {
  return text.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
}

}  // namespace

PPLEEncoder::PPLEEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup)
    : GraphicRouteEncoder(paper, copies, printerSetup, GraphicFamily::Row) {}

void PPLEEncoder::BeginLabel() {
  output.clear();
  ApplyOriginShift();
  const SheetSize sheet = SheetExtent(paper);
  output.append("N\r\n");
  const bool quarter = rotation == 90 || rotation == 270;
  // Without a vertical print offset the gap is 2 mm at the template's own resolution.
  const int32_t gap = paper.offsetYDots > 0 ? paper.offsetYDots : MulDiv(200, paper.templateDpi, 2540);
  // For a template at 203 dpi the default gap is 200 * 203 / 2540, about 16 dots.
  AppendFormat(output, "q%d\r\nQ%d,%d\r\n", quarter ? sheet.height : sheet.width,
               quarter ? sheet.width : sheet.height, gap);
  output.append("I8,G\r\nR0,0\r\nZT\r\n");
}

void PPLEEncoder::EndLabel() { AppendFormat(output, "W%d\r\n", copies < 2 ? 1 : copies); }

void PPLEEncoder::AppendGraphic(const GraphicOutput& graphic, Point origin) {
  // The header gives bytes per row and the row count, so the raw data must be exactly their
  // product in length. They are appended by range, and a zero byte does not cut them short.
  AppendFormat(output, "GW%d,%d,%d,%d,", origin.x, origin.y, graphic.bytesPerRow, graphic.rows);
  output.append(graphic.bytes.begin(), graphic.bytes.end());
  output.append("\r\n");
}

void PPLEEncoder::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) {
  if (dashStyle != 0) {
    LineGraphic(x1, y1, x2, y2, width, dashStyle);
    return;
  }
  // True when exactly one pair of coordinates is equal, which means a horizontal or vertical line.
  // When both pairs are equal the line is a point and goes on to the code for slanted lines.
  if ((x1 == x2) != (y1 == y2)) {
    LabelRect rule;
    if (PrintedRule(x1, y1, x2, y2, width, rule))
      AppendFormat(output, "LO%d,%d,%d,%d\r\n", rule.left, rule.top, rule.Width(), rule.Height());
    return;
  }
  Point a, b;
  // Without usable printed ends the line falls back to a graphic; nothing has been written at this
  // stage.
  if (!PrintedEnds(x1, y1, x2, y2, a, b)) {
    LineGraphic(x1, y1, x2, y2, width, dashStyle);
    return;
  }
  AppendFormat(output, "LS%d,%d,%d,%d,%d\r\n", a.x, a.y, width, b.x, b.y);
}

bool PPLEEncoder::WriteNativeBox(const ShapeValues& box) {
  LabelRect outline;
  if (box.cornerRadius != 0 || !PlainOutline(box, outline)) return false;
  AppendFormat(output, "X%d,%d,%d,%d,%d\r\n", outline.left, outline.top, box.strokeWidth, outline.right,
               outline.bottom);
  return true;
}

void PPLEEncoder::EncodeText(const KLabel& text) {
  ElementBitmap b;
  // If rendering fails, the text adds nothing to output. The bitmap is moved on, so b must not be
  // used afterwards.
  if (RenderElement(text, b)) EncodeElementBitmap(std::move(b));
}

// Escaping comes before the conversion to ANSI, so it works on whole UTF-16 text.
void PPLEEncoder::EscapeText(std::u16string_view text) { output.append(ToAnsi(EscapePpleField(text))); }

// Since this also writes the line break, the quoted field has to be the last one of its command;
// the callers' formats end with a comma for it.
void PPLEEncoder::AppendQuoted(std::u16string_view text) {
  output.push_back(kQuote);
  EscapeText(text);
  output.push_back(kQuote);
  output.append("\r\n");
}

bool PPLEEncoder::WriteText(const TextValues& t) {
  if (!t.singleLine || !t.autoSize || t.fitToWidth || t.inverse || t.rotation % 90 != 0) return false;
  const Point at = Printed(t.anchor);
  if (HoldsControlCharacter(t.text) || !OnLabel(at)) return false;
  // The font height is expressed as a magnification of 24 dots, kept within 1 to 24 and used for
  // both directions.
  const int32_t k = std::clamp(RoundedMagnification(t.fontHeight, 24), 1, 24);
  AppendFormat(output, "T%d,%d,%d,6,%d,%d,N,", at.x, at.y, ElementAngle(t.rotation), k, k);
  AppendQuoted(t.text);
  return true;
}

bool PPLEEncoder::WriteBarcode(const BarcodeValues& b) {
  if (b.asGraphic || b.fitToBox || b.rotation % 90 != 0) return false;
  // Position 2 prints the readable text and 0 leaves it out; any other position has no native form
  // here and returns false.
  const char* readable = b.textPosition == 2 ? "B" : b.textPosition == 0 ? "N" : nullptr;
  if (readable == nullptr) return false;
  const auto entry = std::find_if(std::begin(kBarcodeCodes), std::end(kBarcodeCodes),
                                  [&](const BarcodeCode& c) { return c.symbology == b.symbology; });
  if (entry == std::end(kBarcodeCodes)) return false;
  const Point at = Printed(b.anchor);
  if (HoldsControlCharacter(b.text) || !OnLabel(at)) return false;
  if (!NativeBarcodeHoldsText(b)) return true;
  const int32_t narrow = b.moduleWidth;
  int32_t wide = narrow;
  // Only Code 39 gets a separate wide bar. A ratio from 2.5 up to but not including 3.5 gives
  // three modules, any other ratio two: a module of 2 with ratio 3.0 gives 6. The 64-bit product
  // is saturated to avoid overflow.
  if (b.symbology == u"Code 39") wide = SaturateInt32(int64_t{narrow} * (b.wideRatio >= 2.5f && b.wideRatio < 3.5f ? 3 : 2));
  AppendFormat(output, "B%d,%d,%d,%s,%d,%d,%d,%s,", at.x, at.y, ElementAngle(b.rotation), entry->code, narrow, wide,
               b.barHeight, readable);
  AppendQuoted(b.text);
  return true;
}

bool PPLEEncoder::WriteBarcode2D(const Barcode2DValues& s) {
  if (s.asGraphic || s.fitToBox || s.hasCentreImage || s.rotation % 90 != 0) return false;
  if (s.kind != u"QR Code" && s.kind != u"PDF 417" && s.kind != u"Data Matrix") return false;
  const Point at = Printed({s.x, s.y});
  if (HoldsControlCharacter(s.text) || !OnLabel(at)) return false;
  if (!NativeSymbolHoldsText(s)) return true;
  const int32_t angle = ElementAngle(s.rotation);
  // The angle and module size sit in different places for each symbology, and only PDF 417 takes a
  // module height of its own.
  if (s.kind == u"QR Code")
    AppendFormat(output, "b%d,%d,QR,0,0,o%d,r%d,m4,g0,s0,", at.x, at.y, angle, s.moduleWidth);
  else if (s.kind == u"PDF 417")
    AppendFormat(output, "b%d,%d,P,00,00,s0,c0,x%d,y%d,r0,l0,t0,o%d,", at.x, at.y, s.moduleWidth, s.moduleHeight,
                 angle);
  else
    AppendFormat(output, "b%d,%d,DX,0,0,o%d,m%d,", at.x, at.y, angle, s.moduleWidth);
  AppendQuoted(s.text);
  return true;
}

void PPLEEncoder::EncodeRfidValues(int32_t rfidType, bool hex, int32_t areaType, bool readonly,
                                   const std::string& tagData) {
  if (rfidType == 0) return;
  // Hexadecimal data must make whole bytes, so "A1B" is refused for its odd length and "A1G0" for
  // its G.
  if (hex && (tagData.size() % 2 != 0 || !IsHexDigits(tagData))) {
    Refuse();
    return;
  }
  // The password is fetched before anything is written, so a refusal leaves no write command
  // without its lock in output.
  std::string password;
  if (readonly && !TagAccessPassword(password)) {
    Refuse();
    return;
  }
  const bool epc = areaType == 0;
  // The count is in bytes of tag data: "A1B2" as hexadecimal counts 2, as text 4. For text it is
  // taken before escaping, so added escape characters are not counted.
  const size_t count = hex ? tagData.size() / 2 : tagData.size();
  AppendFormat(output, "RF1,%d,%d,%zu,%d,", hex ? 0 : 1, epc ? 2 : 0, count, epc ? 1 : 3);
  output.push_back(kQuote);
  // Hexadecimal data need no escaping, as the check above admits digits and the letters A to F
  // alone.
  output.append(hex ? tagData : EscapePpleField(std::string_view(tagData)));
  output.push_back(kQuote);
  output.append("\r\n");
  if (!readonly) return;
  // The lock command has to address the same area as the write before it, so both depend on epc.
  output.append(epc ? "RZ3,2," : "RZ3,4,");
  output.push_back(kQuote);
  output.append(password);
  output.push_back(kQuote);
  output.append("\r\n");
}

}  // namespace orvane
