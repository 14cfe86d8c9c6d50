/*
 * Gives KShape an ellipse described in two ways: drawing passes on the box itself, while SVG needs
 * a centre and two radii derived from it. Both work from the current dot values, and KShape adds
 * the colours, stroke and rotation.
 */
#include "label/shape/k_ellipse.h"

#include "label/element/dot_math.h"
#include "label/element/svg_attributes.h"
#include "platform/gfx/path.h"

namespace orvane {

namespace {

constexpr ShapeFieldOffsets kOffsets{.rotation = 20, .strokeWidth = 24};

}  // namespace

KEllipse::KEllipse(int32_t dpi, const uint8_t* record, size_t size)
    : KEllipse(dpi, FixedRecord<kRecordSize>(record, size)) {}

KEllipse::KEllipse(int32_t dpi, const FixedRecord<kRecordSize>& record)
    : KShape(kKindEllipse, dpi, record.At(0), kOffsets) {}

void KEllipse::BuildFigure(kest::gfx::Path& path) const {
  path.AddEllipse(kest::gfx::RectF{static_cast<float>(xDots), static_cast<float>(yDots),
                                   static_cast<float>(widthDots), static_cast<float>(heightDots)});
}

void KEllipse::WriteSvg(std::string& out) {
  // The centre is placed one rounded radius from the box corner, so the left edge stays on xDots:
  // a width of 5 gives rx 3, cx xDots + 3 and an ellipse 6 dots wide.
  const int32_t rx = HalfRounded(widthDots);
  const int32_t ry = HalfRounded(heightDots);
  out.append("<ellipse");
  AppendSvgInt(out, "cx", AddDots(xDots, rx));
  AppendSvgInt(out, "cy", AddDots(yDots, ry));
  AppendSvgInt(out, "rx", rx);
  AppendSvgInt(out, "ry", ry);
  AppendSvgStyle(out);
}

}  // namespace orvane
