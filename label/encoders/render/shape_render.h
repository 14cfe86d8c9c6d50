#pragma once
// Shapes of elements drawn black on a new white 24-bit bitmap, for the graphic route of the encoders.
// Lengths in dots; a fill colour below 0 means no fill, any other value fills opaque black.

#include <cstdint>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/pen.h"

namespace orvane {

// Opaque black pen of that width with the dash pattern of the style (0 and unknown styles: solid).
kest::gfx::Pen MakeDashPen(float width, int32_t dashStyle);

// Every renderer takes an optional window: only that part of its canvas (canvas pixels) is made, as a
// bitmap of the window's size; without one the whole canvas.

// Side of a canvas that holds a length and a whole stroke: length + penWidth, rounded up.
int OutlinedCanvasSide(int length, float penWidth);

// How far a polygon's stroke reaches past its outline: half the pen width, more at sharp miter joins
// (at most the pen's miter limit).
float PolygonStrokeMargin(const kest::gfx::Point* points, int count, float penWidth);
// Side of a polygon's canvas: the length and the stroke margin on both sides, rounded up.
int PolygonCanvasSide(int length, const kest::gfx::Point* points, int count, float penWidth);

// The figure through the points (closed when the last point repeats the first, else open), moved
// to the origin and stretched so that its bounds fill width x height, then moved by the stroke
// margin onto a canvas grown by it on every side; filled first when asked, then stroked. Null
// without points, for a size of 0 or less, or when the figure's bounds have no width or no height.
kest::gfx::Bitmap RenderPolygonBitmap(int width, int height, float penWidth, int32_t fill, int32_t dashStyle,
                                      const kest::gfx::Point* points, int count,
                                      const kest::gfx::Rect* window = nullptr);

// A straight rule of the given length, horizontal or vertical, stroked along the middle of a canvas
// length x penWidth (penWidth x length when vertical). Null for a length or width below 1.
kest::gfx::Bitmap RenderRuleBitmap(int length, int penWidth, int32_t dashStyle, bool vertical,
                                   const kest::gfx::Rect* window = nullptr);

// The ellipse of width x height with its stroke centred on the outline, on a canvas of
// (width + penWidth) x (height + penWidth) whose top-left is half a stroke above and left of the box.
kest::gfx::Bitmap RenderEllipseBitmap(int width, int height, float penWidth, int32_t dashStyle, int32_t fill,
                                      const kest::gfx::Rect* window = nullptr);

// The rectangle, with rounded corners for a radius above 0 (at most half the shorter side), placed as
// for RenderEllipseBitmap.
kest::gfx::Bitmap RenderBoxBitmap(int width, int height, int radius, float penWidth, int32_t dashStyle, int32_t fill,
                                  const kest::gfx::Rect* window = nullptr);

}  // namespace orvane
