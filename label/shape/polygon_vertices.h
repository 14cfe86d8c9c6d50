#pragma once
// Vertices of the polygon shapes in dots, from the box and a way of halving its sides: drawing
// halves by truncation, the SVG output rounds halves away from zero.

#include <array>
#include <cstdint>
#include <string>

#include "platform/gfx/path.h"

namespace orvane {

using HalfOf = int32_t (*)(int32_t);

int32_t HalfTruncated(int32_t value);

// (x, y + h/2), (x + w/2, y), (x + w, y + h/2), (x + w/2, y + h) as x, y pairs.
std::array<int32_t, 8> DiamondVertices(int32_t x, int32_t y, int32_t w, int32_t h, HalfOf half);
// Right: (x, y), (x + w, y + h), (x, y + h); isosceles: (x + w/2, y), (x + w, y + h), (x, y + h).
std::array<int32_t, 6> TriangleVertices(int32_t x, int32_t y, int32_t w, int32_t h, bool right,
                                        HalfOf half);

// A closed figure through count x, y pairs.
void AddClosedPolygon(kest::gfx::Path& path, const int32_t* xy, int count);
// "<polygon" with the points attribute of count x, y pairs.
void AppendSvgPolygonStart(std::string& out, const int32_t* xy, int count);

}  // namespace orvane
