#pragma once
// The rounded-rectangle figure of boxes and logo frames.

#include "platform/gfx/path.h"

namespace orvane {

// A corner radius kept between 0 and half the shorter side of a w x h rectangle.
double ClampCornerRadius(double w, double h, double r);

// One closed figure: four quarter arcs of size 2r (from 180, 270, 0 and 90 degrees) joined by the
// straight sides; the radius is clamped by ClampCornerRadius, and without a positive radius the arcs
// are left out and the sides alone make the plain rectangle.
void AddRoundedRectangle(kest::gfx::Path& path, double x, double y, double w, double h, double r);

}  // namespace orvane
