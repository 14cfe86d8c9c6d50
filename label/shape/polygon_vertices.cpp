/*
 * Computes polygon corners from a dot box and passes them on as flat x, y pairs, either to a path
 * or to an SVG element. The halving function is a parameter so that one vertex order serves both
 * outputs.
 */
#include "label/shape/polygon_vertices.h"

#include <vector>

#include "label/element/dot_math.h"
#include "label/element/svg_attributes.h"

namespace orvane {

int32_t HalfTruncated(int32_t value) {
  // Integer division drops the fraction towards zero: 5 gives 2 and -5 gives -2.
  return value / 2;
}

std::array<int32_t, 8> DiamondVertices(int32_t x, int32_t y, int32_t w, int32_t h, HalfOf half) {
  const int32_t midX = AddDots(x, half(w));
  const int32_t midY = AddDots(y, half(h));
  // The corners run left, top, right, bottom; another order could make the edges cross.
  return {x, midY, midX, y, AddDots(x, w), midY, midX, AddDots(y, h)};
}

std::array<int32_t, 6> TriangleVertices(int32_t x, int32_t y, int32_t w, int32_t h, bool right,
                                        HalfOf half) {
  const int32_t bottom = AddDots(y, h);
  return {right ? x : AddDots(x, half(w)), y, AddDots(x, w), bottom, x, bottom};
}

void AddClosedPolygon(kest::gfx::Path& path, const int32_t* xy, int count) {
  std::vector<kest::gfx::PointF> points;
  // xy must hold 2 * count values.
  points.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    points.push_back({static_cast<float>(xy[2 * i]), static_cast<float>(xy[2 * i + 1])});
  path.AddPolygon(points);
}

void AppendSvgPolygonStart(std::string& out, const int32_t* xy, int count) {
  out.append("<polygon");
  // The tag stays open here for AppendSvgStyle to finish.
  AppendSvgPoints(out, xy, count);
}

}  // namespace orvane
