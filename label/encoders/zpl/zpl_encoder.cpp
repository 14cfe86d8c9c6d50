/*
 * Writes a label as ZPL appended to output, from the ^XA of BeginLabel to the ^XZ of EndLabel.
 * Lines, boxes, ellipses and 2D symbols try a native command first, and a failed range check
 * returns false before anything is written, so that the graphic route can take over. AppendGraphic
 * then places the downloaded picture. UsesNativeBarcode2D has to accept a symbol before
 * EncodeNativeBarcode2D is called, because the latter checks neither position nor module size.
 */
#include "label/encoders/zpl/zpl_encoder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/text/text_convert.h"
#include "label/call/print_call.h"
#include "label/element/dot_math.h"
#include "label/encoders/base/command_format.h"
#include "label/encoders/base/tag_data.h"
#include "label/encoders/zpl/zpl_field.h"
#include "label/page/k_paper.h"

namespace orvane {

using kest::gfx::Point;

namespace {

constexpr const char* kUtf8BomAndDle = "\xEF\xBB\xBF\x10";

// Positions and sizes ZPL accepts.
constexpr int32_t kMaxZplDots = 32000;
constexpr int32_t kMinEllipseDots = 3, kMaxEllipseDots = 4095;
constexpr int32_t kMaxQrMagnification = 10;
constexpr int32_t kMaxModuleWidth = 10;  // ^BY

}  // namespace

void ZPLEncoder::BeginLabel() {
  output.clear();
  ApplyOriginShift();
  const SheetSize sheet = SheetExtent(paper);
  output.append(kUtf8BomAndDle);
  const int32_t pageRotation = paper.rotation % 360;
  const bool quarter = pageRotation == 90 || pageRotation == 270;
  // At a quarter turn the sheet's height lies across the print head, so width and length change
  // places.
  const int32_t printWidth = quarter ? sheet.height : sheet.width;
  const int32_t printLength = quarter ? sheet.width : sheet.height;
  // With a printer setup, a separate format of settings goes out before the label's own ^XA, and
  // the paper offsets enter ^LT and ^LS. Offsets of 10 and 20 dots give ^LT20 and ^LS-10, or
  // ^LT-10 and ^LS20 at a quarter turn.
  if (printerSetup != 0) {
    // Widened before the sign changes, since the lowest 32-bit value has no 32-bit negative.
    const int32_t minusH = SaturateInt32(-int64_t{paper.offsetXDots});
    const int32_t v = paper.offsetYDots;
    AppendFormat(output,
                 "CT~~CD,~CC^~CT~\r\n^XA~TA000~JSN^LT%d^MNW^MTT^PON^PMN^LH%d,%d^JMA^PR2,2~SD20^JUS^LRN^CI0^XZ\r\n"
                 "^XA\r\n^MMT\r\n^PW%d\r\n^LL%04d\r\n^LS%d\r\n",
                 quarter ? minusH : v, 0, 0, printWidth, printLength, quarter ? v : minusH);
  } else {
    AppendFormat(output, "CT~~CD,~CC^~CT~\r\n^XA^LH0,0^JUS^LRN^XZ\r\n^XA\r\n^MMT\r\n^PW%d\r\n^LL%04d\r\n", printWidth,
                 printLength);
  }
}

int32_t ZPLEncoder::LabelReach() const { return kMaxZplDots; }

// A copy count of 0 or less still prints one label.
void ZPLEncoder::EndLabel() { AppendFormat(output, "^PQ%d,0,1,Y^XZ\r\n", copies > 1 ? copies : 1); }

void ZPLEncoder::AppendGraphic(const GraphicOutput& graphic, Point at) {
  // Tested before the download is appended, so a graphic left out adds nothing to the output, and
  // the drop is reported.
  if (at.x < 0 || at.y < 0 || at.x > kMaxZplDots || at.y > kMaxZplDots) {
    ReportDrop(DropKind::kElementLeftOut, DropReason::kOutsideCommandRange);
    return;
  }
  // The download has to come before ^XG, which recalls a stored graphic by its name.
  output.append(graphic.text);
  AppendFormat(output, "^FO%d,%d^BY1,,10^XGR:%s,1,1^FS\r\n", at.x, at.y, kGraphicName);
}

bool ZPLEncoder::WriteNativeBar(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width) {
  if (width < 1 || width > kMaxZplDots) return false;
  LabelRect cut;
  // True tells DrawLine that the line is finished, so no graphic is made for a line that would not
  // show.
  if (!PrintedRule(x1, y1, x2, y2, width, cut)) return true;  // nothing of it is on the label
  if (cut.right > kMaxZplDots || cut.bottom > kMaxZplDots) return false;
  const bool runsDown = RunsDown(x1, x2);
  const int32_t across = runsDown ? cut.Width() : cut.Height();
  const int32_t along = runsDown ? cut.Height() : cut.Width();
  AppendFormat(output, "^FO%d,%d^GB%d,%d,%d^FS\r\n", cut.left, cut.top, runsDown ? 0 : along, runsDown ? along : 0,
               across);
  return true;
}

void ZPLEncoder::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) {
  const bool axisParallel = x1 == x2 || y1 == y2;
  if (dashStyle == 0 && axisParallel && WriteNativeBar(x1, y1, x2, y2, width)) return;
  LineGraphic(x1, y1, x2, y2, width, dashStyle);
}

bool ZPLEncoder::NativeOutline(const ShapeValues& s, int32_t maxSide, int32_t minSide, Point& topLeft, int32_t& width,
                               int32_t& height) const {
  if (s.strokeWidth < 1 || s.strokeWidth > maxSide) return false;
  // Past the label or outside the command's ranges the shape goes the graphic route, cut to the label.
  LabelRect r;
  if (!PlainOutline(s, r) || r.right > kMaxZplDots || r.bottom > kMaxZplDots) return false;
  topLeft = Point{r.left, r.top};
  width = r.Width();
  height = r.Height();
  // ^GB and ^GE widen a side that is smaller than the stroke, so an outline of 4 by 10 with a
  // stroke of 6 is refused here and drawn. The output arguments may already be set then; they
  // count only on true.
  return width >= minSide && height >= minSide && width <= maxSide && height <= maxSide &&
         width >= s.strokeWidth && height >= s.strokeWidth;
}

bool ZPLEncoder::WriteNativeBox(const ShapeValues& box) {
  Point topLeft;
  int32_t width = 0, height = 0;
  if (box.cornerRadius != 0 || !NativeOutline(box, kMaxZplDots, 1, topLeft, width, height)) return false;
  AppendFormat(output, "^FO%d,%d^GB%d,%d,%d,,%d^FS\r\n", topLeft.x, topLeft.y, width, height, box.strokeWidth, 0);
  return true;
}

bool ZPLEncoder::WriteNativeEllipse(const ShapeValues& ellipse) {
  Point topLeft;
  int32_t width = 0, height = 0;
  if (!NativeOutline(ellipse, kMaxEllipseDots, kMinEllipseDots, topLeft, width, height)) return false;
  AppendFormat(output, "^FO%d,%d^GE%d,%d,%d,B^FS\r\n", topLeft.x, topLeft.y, width, height, ellipse.strokeWidth);
  return true;
}

// A symbol that cannot hold its text writes nothing, natively or drawn.
bool ZPLEncoder::WriteBarcode2D(const Barcode2DValues& symbol) {
  if (!UsesNativeBarcode2D(symbol)) return false;
  EncodeNativeBarcode2D(symbol);
  return true;
}

bool ZPLEncoder::UsesNativeBarcode2D(const Barcode2DValues& s) const {
  // The native commands below are written with a fixed orientation and the element's own x and y,
  // so a turned symbol or page cannot use them.
  if (s.asGraphic || s.fitToBox || s.hasCentreImage || s.rotation != 0 || rotation != 0) return false;
  // Sizes past the commands' ranges go the graphic route.
  const LabelClip label = ClipAt({});
  if (s.x < 0 || s.y < 0 || s.x >= std::min(label.width, kMaxZplDots) || s.y >= std::min(label.height, kMaxZplDots))
    return false;
  if (s.kind == u"QR Code") return s.moduleWidth >= 1 && s.moduleWidth <= kMaxQrMagnification;
  if (s.kind == u"Data Matrix") return s.moduleWidth >= 1 && s.moduleWidth <= label.width;
  if (s.kind == u"PDF 417")
    return s.moduleWidth >= 1 && s.moduleWidth <= kMaxModuleWidth && s.moduleHeight >= 1 &&
           s.moduleHeight <= label.height;
  return true;
}

void ZPLEncoder::EncodeNativeBarcode2D(const Barcode2DValues& s) {
  if (!NativeSymbolHoldsText(s)) return;
  std::string data;
  WideToUtf8(s.text, data);
  if (s.kind == u"QR Code") {
    static const char kLevels[] = "LMQH";
    // Levels outside 0 to 3 take the nearest end: -1 gives L and 7 gives H.
    const char level = kLevels[std::clamp(s.level, 0, 3)];
    AppendFormat(output, "^FO%d,%d^BQN,2,%d,%c", s.x, s.y, s.moduleWidth, level);
    // QR field data opens with the level, A for automatic input mode and a comma, such as "MA,"
    // for level 1. The array has no closing zero, hence the explicit length of 3.
    const char prefix[3] = {level, 'A', ','};
    AppendZplField(output, std::string_view(prefix, 3), data);
  } else if (s.kind == u"Data Matrix") {
    AppendFormat(output, "^FO%d,%d^BX%s,%d,200", s.x, s.y, "N", s.moduleWidth);
    AppendZplField(output, {}, data);
  } else if (s.kind == u"PDF 417") {
    AppendFormat(output, "^FO%d,%d^BY%d^B7%s,%d", s.x, s.y, s.moduleWidth, "N", s.moduleHeight);
    AppendZplField(output, {}, data);
  }
}

void ZPLEncoder::EncodeRfidValues(int32_t rfidType, bool hex, int32_t areaType, bool readonly,
                                  const std::string& tagData) {
  if (rfidType == 0) return;
  if (hex) {
    // Refused before any tag command is written, since an odd length or another character cannot
    // form whole bytes.
    if (!IsHexTagData(tagData)) {
      Refuse();
      return;
    }
  }
  const bool epc = areaType == 0;
  const size_t n = hex ? tagData.size() / 2 : tagData.size();
  // The EPC bank's control word holds the data length in 16-bit words in its top five bits, which
  // the factor 8 reaches in the high byte. 12 bytes are 6 words, 6 * 8 = 48, written as 3000; 5
  // bytes round up to 3 words and give 1800. The remainder by 32 keeps the length within five
  // bits.
  if (epc) AppendFormat(output, "^RFW,H,1,2,1^FD%02X00^FS\r\n", static_cast<unsigned>(((n + 1) / 2 % 32) * 8));
  // n counts bytes, two hexadecimal digits each. EPC data goes to bank 1 from word 2, behind the
  // checksum and the control word; other areas go to bank 3 from word 0.
  AppendFormat(output, "^RFW,%c,%d,%zu,%d", hex ? 'H' : 'A', epc ? 2 : 0, n, epc ? 1 : 3);
  AppendZplField(output, {}, tagData);
  // Locking follows the write, because a permanent lock (P) would stop it. The position of P
  // selects the bank: after three commas the EPC, after four the user memory.
  if (readonly) output.append(epc ? "^RLM,,,P^FS\r\n" : "^RLM,,,,P^FS\r\n");
}

}  // namespace orvane
