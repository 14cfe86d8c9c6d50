/*
 * Turns a box record into the shared shape fields plus a corner radius held in design units and
 * dots. KShape's Draw calls back into BuildFigure for the outline, while WriteSvg builds its
 * element straight from the same dot values.
 */
#include "label/shape/k_box.h"

#include "label/element/svg_attributes.h"
#include "label/element/units.h"
#include "label/shape/rounded_rectangle.h"
#include "platform/gfx/path.h"

namespace orvane {

namespace {

constexpr ShapeFieldOffsets kOffsets{.rotation = 40, .strokeWidth = 20};
constexpr size_t kCornerRadius = 24;

}  // namespace

KBox::KBox(int32_t dpi, const uint8_t* record, size_t size)
    : KBox(dpi, FixedRecord<kRecordSize>(record, size)) {}

// KShape reads through the raw pointer from At(0), so it is given the fixed-size record, not the
// caller's bytes, which may be short: the rotation here takes bytes 40 to 43.
KBox::KBox(int32_t dpi, const FixedRecord<kRecordSize>& record)
    : KShape(kKindBox, dpi, record.At(0), kOffsets),
      cornerRadius(ToDesignUnits(record.Int32(kCornerRadius))),
      cornerRadiusDots(ToDots(record.Int32(kCornerRadius), dpi)) {}

void KBox::BuildFigure(kest::gfx::Path& path) const {
  AddRoundedRectangle(path, xDots, yDots, widthDots, heightDots, cornerRadiusDots);
}

void KBox::WriteSvg(std::string& out) {
  out.append("<rect");
  AppendSvgInt(out, "x", xDots);
  AppendSvgInt(out, "y", yDots);
  AppendSvgInt(out, "width", widthDots);
  AppendSvgInt(out, "height", heightDots);
  // Without rx and ry the SVG corners are square, matching the drawn figure, which drops its arcs
  // for such a radius.
  if (cornerRadiusDots > 0) {
    AppendSvgInt(out, "rx", cornerRadiusDots);
    AppendSvgInt(out, "ry", cornerRadiusDots);
  }
  AppendSvgStyle(out);
}

}  // namespace orvane
