/*
 * Carries the box handling and drawing common to the closed shapes, leaving the outline to
 * BuildFigure. The box is stored unturned; Draw applies the angle to the graphics, while hit tests
 * turn the point back with Unturned instead.
 */
#include "designview/shape/d_shape.h"

#include "designview/element/rotated_frame.h"
#include "designview/shape/outline_pen.h"
#include "label/element/color.h"
#include "label/element/dot_math.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/path.h"

namespace orvane {

void DShape::GetBounds(DRect& out) const {
  out = BoxBounds(x, y, width, height);
}

void DShape::SetBounds(const DRect& b) {
  x = b.left;
  y = b.top;
  width = b.Width();
  height = b.Height();
}

kest::gfx::PointF DShape::Unturned(DPoint p) const {
  return TurnAbout(kest::gfx::PointF{float(p.x), float(p.y)}, kest::gfx::PointF{float(x), float(y)}, -angle);
}

void DShape::Draw(kest::gfx::Graphics& graphics, bool, bool selected, bool hot, float zoom,
                  const kest::gfx::Bitmap*) {
  if (!IsUsableZoom(zoom)) return;
  const kest::gfx::Rect box{Zoomed(x, zoom), Zoomed(y, zoom), Zoomed(width, zoom), Zoomed(height, zoom)};
  // Created before any drawing, so that fill, outline and selection frame are turned together
  // about the zoomed origin. The figure itself is built without the angle.
  RotatedFrame frame(graphics, angle, box.x, box.y);
  kest::gfx::Path figure;
  BuildFigure(figure, box, zoom);
  // Colour 0 is a real fill; the outline comes afterwards so that the fill does not cover its
  // inner half.
  if (fillColor >= 0) graphics.FillPath(kest::gfx::SolidBrush(ColorToArgb(fillColor)), figure);
  graphics.DrawPath(MakeOutlinePen(strokeWidth, strokeColor, dashStyle, zoom), figure);
  DrawSelectionIfAsked(graphics, box, selected, hot);
}

}  // namespace orvane
