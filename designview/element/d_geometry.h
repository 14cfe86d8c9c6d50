#pragma once
// Geometry of the drawing model: integer rectangles and points in 0.01 mm, the zoom to device
// pixels with halves rounded away from zero, and turning points about an element's origin.

#include <cstdint>

#include "platform/gfx/geometry.h"

namespace orvane {

class DElement;

// A rectangle by its edges; empty when it has no width or no height.
struct DRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool IsEmpty() const { return right <= left || bottom <= top; }
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  friend bool operator==(const DRect&, const DRect&) = default;
};

struct DPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const DPoint&, const DPoint&) = default;
};

// The rectangle of a box by its corner and size, its far edges saturated to int32.
DRect BoxBounds(int32_t x, int32_t y, int32_t width, int32_t height);

// Handle codes: 0-7 the corners and edge middles clockwise from the top-left, 8 an end point of a
// line, 9 a row divider and 10 a column divider of a table.
namespace handle_code {
inline constexpr int kTopLeft = 0, kTop = 1, kTopRight = 2, kRight = 3, kBottomRight = 4, kBottom = 5,
                     kBottomLeft = 6, kLeft = 7, kEndPoint = 8, kRowDivider = 9, kColumnDivider = 10;
}

// What a handle hit found; given back to DragHandle.
struct HandleHit {
  int code = 0;
  int index = 0;        // end point of a line (0 start, 1 end); column of a column divider
  int secondIndex = 0;  // row of a row divider
  DElement* element = nullptr;
  DRect bounds;  // the element's bounds at the hit
};

// A drag since the hit: the step since the previous call and the total movement.
struct DragMove {
  int32_t stepX = 0;
  int32_t stepY = 0;
  int32_t totalX = 0;
  int32_t totalY = 0;
};

// v rounded half away from zero, saturated to int32.
int32_t RoundHalfAwayToInt(double v);
// v truncated toward zero, saturated to int32.
int32_t TruncateToInt(double v);
// A length in 0.01 mm at zoom z (device pixels per 0.01 mm), rounded.
int32_t Zoomed(int32_t value, float zoom);
// A zoom that can be drawn with: positive and finite.
bool IsUsableZoom(float zoom);

// p turned by `degrees` (clockwise on the y-down screen) about origin. Quarter turns are exact.
kest::gfx::PointF TurnAbout(kest::gfx::PointF p, kest::gfx::PointF origin, int32_t degrees);
// The same for whole units, each coordinate rounded.
DPoint TurnAbout(DPoint p, DPoint origin, int32_t degrees);

// Handle point `code` (0-7) of bounds: corners and the middles by integer division.
DPoint HandlePoint(const DRect& bounds, int code);

}  // namespace orvane
