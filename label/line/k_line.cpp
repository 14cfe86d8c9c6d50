/*
 * Reads a straight line from its fixed record, reports its bounds, and draws it or writes it as an
 * SVG element. The constructor stores each length twice, in design units and in dots. Drawing, SVG
 * output and GetDotBounds use the dots, while GetBounds uses the design units. Offset moves only
 * the dots, so the design-unit position stays as the template gave it.
 */
#include "label/line/k_line.h"

#include <algorithm>

#include "label/element/dot_math.h"
#include "label/element/stroke_pen.h"
#include "label/element/svg_attributes.h"
#include "label/element/units.h"
#include "platform/gfx/graphics.h"

namespace orvane {

namespace {

// Byte offsets within the record. The fields are read as 32-bit values, so the last one ends at
// byte 35; bytes 20 to 23 are not read here.
constexpr size_t kX1 = 4, kY1 = 8, kX2 = 12, kY2 = 16, kStrokeWidth = 24, kStrokeColor = 28,
                 kDashStyle = 32;

// End points may come in either order: (30, 5) and (10, 20) give left 10, top 5, right 30, bottom
// 20. A horizontal line gives a rectangle of zero height, as the stroke width is not added.
KRect Spanned(int32_t xa, int32_t ya, int32_t xb, int32_t yb) {
  return KRect{std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
}

}  // namespace

KLine::KLine(int32_t dpi, const uint8_t* record, size_t size)
    : KLine(dpi, FixedRecord<kRecordSize>(record, size)) {}

KLine::KLine(int32_t dpi, const FixedRecord<kRecordSize>& record)
    : KElement(kKindLine, record.Byte(0)),
      x1(ToDesignUnits(record.Int32(kX1))),
      y1(ToDesignUnits(record.Int32(kY1))),
      x2(ToDesignUnits(record.Int32(kX2))),
      y2(ToDesignUnits(record.Int32(kY2))),
      strokeWidth(ToDesignUnits(record.Int32(kStrokeWidth))),
      x1Dots(ToDots(record.Int32(kX1), dpi)),
      y1Dots(ToDots(record.Int32(kY1), dpi)),
      x2Dots(ToDots(record.Int32(kX2), dpi)),
      y2Dots(ToDots(record.Int32(kY2), dpi)),
      strokeWidthDots(ToDots(record.Int32(kStrokeWidth), dpi)),
      strokeColor(record.Int32(kStrokeColor)),
      dashStyle(record.Int32(kDashStyle)) {}

void KLine::GetDotBounds(KRect& out) const {
  out = Spanned(x1Dots, y1Dots, x2Dots, y2Dots);
}

void KLine::GetBounds(KRect& out) const {
  out = Spanned(x1, y1, x2, y2);
}

void KLine::Offset(int32_t dx, int32_t dy) {
  x1Dots = AddDots(x1Dots, dx);
  x2Dots = AddDots(x2Dots, dx);
  y1Dots = AddDots(y1Dots, dy);
  y2Dots = AddDots(y2Dots, dy);
}

void KLine::Draw(bool mono, kest::gfx::Graphics& graphics) {
  // The end points go in as stored, not normalised, because sorting them would turn a rising
  // diagonal into a falling one.
  graphics.DrawLine(MakeStrokePen(mono, strokeColor, strokeWidthDots, dashStyle),
                    static_cast<float>(x1Dots), static_cast<float>(y1Dots),
                    static_cast<float>(x2Dots), static_cast<float>(y2Dots));
}

void KLine::WriteSvg(std::string& out) {
  out.append("<line");
  AppendSvgInt(out, "x1", x1Dots);
  AppendSvgInt(out, "y1", y1Dots);
  AppendSvgInt(out, "x2", x2Dots);
  AppendSvgInt(out, "y2", y2Dots);
  AppendSvgInt(out, "stroke-width", strokeWidthDots);
  AppendSvgColor(out, "stroke", strokeColor);
  AppendSvgDashArray(out, dashStyle, strokeWidthDots);
  out.append("/>");
}

}  // namespace orvane
