#include "label/shape/k_box.h"

#include "label/element/svg_attributes.h"
#include "label/element/units.h"
#include "platform/gfx/path.h"

namespace orvane {

namespace {

constexpr ShapeFieldOffsets kOffsets{.rotation = 40, .strokeWidth = 20};
constexpr size_t kCornerRadius = 24;

}  // namespace

KBox::KBox(int32_t dpi, const uint8_t* record, size_t size)
    : KBox(dpi, FixedRecord<kRecordSize>(record, size)) {}

KBox::KBox(int32_t dpi, const FixedRecord<kRecordSize>& record)
    : KShape(kKindBox, dpi, record.At(0), kOffsets),
      cornerRadius(ToDesignUnits(record.Int32(kCornerRadius))),
      cornerRadiusDots(ToDots(record.Int32(kCornerRadius), dpi)) {}

// Four quarter arcs joined by the straight sides; without a radius the arcs are left out and the
// sides alone make the plain rectangle.
void KBox::BuildFigure(kest::gfx::Path& path) const {
  const double x = xDots, y = yDots, w = widthDots, h = heightDots;
  const double r = cornerRadiusDots, d = 2.0 * r;
  const bool arcs = cornerRadiusDots > 0;
  const auto arc = [&path, arcs, d](double left, double top, float start) {
    if (arcs)
      path.AddArc(kest::gfx::RectF{float(left), float(top), float(d), float(d)}, start, 90.0f);
  };
  const auto line = [&path](double x1, double y1, double x2, double y2) {
    path.AddLine(float(x1), float(y1), float(x2), float(y2));
  };
  arc(x, y, 180.0f);
  line(x + r, y, x + w - d, y);
  arc(x + w - d, y, 270.0f);
  line(x + w, y + d, x + w, y + h - d);
  arc(x + w - d, y + h - d, 0.0f);
  line(x + w - d, y + h, x + d, y + h);
  arc(x, y + h - d, 90.0f);
  line(x, y + h - d, x, y + d);
  path.CloseFigure();
}

void KBox::WriteSvg(std::string& out) {
  out.append("<rect");
  AppendSvgInt(out, "x", xDots);
  AppendSvgInt(out, "y", yDots);
  AppendSvgInt(out, "width", widthDots);
  AppendSvgInt(out, "height", heightDots);
  if (cornerRadiusDots > 0) {
    AppendSvgInt(out, "rx", cornerRadiusDots);
    AppendSvgInt(out, "ry", cornerRadiusDots);
  }
  AppendSvgStyle(out);
}

}  // namespace orvane
