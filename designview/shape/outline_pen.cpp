/*
 * Scales the stroke width to whole pixels before the shared pen builder applies colour and dashes.
 */
#include "designview/shape/outline_pen.h"

#include "designview/element/d_geometry.h"
#include "label/element/stroke_pen.h"

namespace orvane {

kest::gfx::Pen MakeOutlinePen(int32_t strokeWidth, int32_t strokeColor, int32_t dashStyle, float zoom) {
  return MakeStrokePen(false, strokeColor, Zoomed(strokeWidth, zoom), dashStyle);
}

}  // namespace orvane
