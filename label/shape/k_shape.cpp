/*
 * Decodes the fields the closed shapes have in common and carries out their drawing, with the
 * outline left to the derived class through BuildFigure. Each length is kept twice, in design
 * units for GetBounds and in dots for output. Offset changes the dot position alone, and both
 * drawing and the SVG rotation read it afterwards.
 */
#include "label/shape/k_shape.h"

#include "label/element/color.h"
#include "label/element/dot_math.h"
#include "label/element/record_bytes.h"
#include "label/element/rotation_transform.h"
#include "label/element/stroke_pen.h"
#include "label/element/svg_attributes.h"
#include "label/element/units.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/path.h"

namespace orvane {

namespace {

constexpr size_t kBox = 4, kStrokeColor = 28, kFillColor = 32, kDashStyle = 36;

}  // namespace

KShape::KShape(int32_t kind, int32_t dpi, const uint8_t* record, const ShapeFieldOffsets& offsets)
    : KElement(kind, record[0]) {
  // The reads have no length check, so the caller must supply bytes up to the end of the last
  // field, including those at the two offsets it passes.
  const auto field = [record](size_t offset) { return ReadInt32Le(record + offset); };
  x = ToDesignUnits(field(kBox));
  y = ToDesignUnits(field(kBox + 4));
  width = ToDesignUnits(field(kBox + 8));
  height = ToDesignUnits(field(kBox + 12));
  strokeWidth = ToDesignUnits(field(offsets.strokeWidth));
  // Dots come from the raw record value and not from the design units above, whose coarser 0.1 mm
  // steps would add a second rounding.
  xDots = ToDots(field(kBox), dpi);
  yDots = ToDots(field(kBox + 4), dpi);
  widthDots = ToDots(field(kBox + 8), dpi);
  heightDots = ToDots(field(kBox + 12), dpi);
  rotation = NormalizeRotation(field(offsets.rotation));
  strokeWidthDots = ToDots(field(offsets.strokeWidth), dpi);
  strokeColor = field(kStrokeColor);
  fillColor = field(kFillColor);
  dashStyle = field(kDashStyle);
}

void KShape::GetDotBounds(KRect& out) const {
  // The box is reported as it stands before rotation.
  out = BoxRect(xDots, yDots, widthDots, heightDots);
}

void KShape::GetBounds(KRect& out) const {
  out = BoxRect(x, y, width, height);
}

void KShape::Offset(int32_t dx, int32_t dy) {
  xDots = AddDots(xDots, dx);
  yDots = AddDots(yDots, dy);
}

void KShape::Draw(bool mono, kest::gfx::Graphics& graphics) {
  const bool rotated = rotation != 0;
  kest::gfx::GraphicsState state = 0;
  if (rotated) {
    state = graphics.Save();
    // The pivot is the current dot corner, so a moved shape turns about its new place. The
    // transform must be in place before the figure is painted, and the saved state keeps it from
    // reaching later elements.
    PrependRotationAbout(graphics, rotation, xDots, yDots);
  }
  kest::gfx::Path figure;
  BuildFigure(figure);
  // The fill goes first because the stroke is centred on the outline and its inner half would
  // otherwise be covered. In mono the interior is left unpainted.
  if (!mono && fillColor >= 0)
    graphics.FillPath(kest::gfx::SolidBrush(ColorToArgb(fillColor)), figure);
  graphics.DrawPath(MakeStrokePen(mono, strokeColor, strokeWidthDots, dashStyle), figure);
  if (rotated) graphics.Restore(state);
}

void KShape::AppendSvgStyle(std::string& out) const {
  AppendSvgInt(out, "stroke-width", strokeWidthDots);
  AppendSvgDashArray(out, dashStyle, strokeWidthDots);
  AppendSvgColor(out, "stroke", strokeColor);
  AppendSvgColor(out, "fill", fillColor);
  if (rotation != 0) AppendSvgRotate(out, rotation, xDots, yDots);
  // This closes the element, so callers must append their geometry attributes first.
  out.append("/>");
}

}  // namespace orvane
