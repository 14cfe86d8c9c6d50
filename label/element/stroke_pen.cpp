/*
 * Builds a pen from the ink colour and width, then adds dashes scaled by that same width.
 */
#include "label/element/stroke_pen.h"

#include "label/element/color.h"
#include "label/element/dash_style.h"

namespace orvane {

kest::gfx::Pen MakeStrokePen(bool mono, int32_t colorRef, int32_t widthDots, int32_t dashStyle) {
  const float width = static_cast<float>(widthDots);
  kest::gfx::Pen pen(InkArgb(mono, colorRef), width);
  ApplyDashStyle(pen, dashStyle, width);
  return pen;
}

}  // namespace orvane
