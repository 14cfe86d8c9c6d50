/*
 * Adds a stored kind to the common shape fields and uses it to choose between the two triangle
 * forms. The kind is interpreted anew for each output, so drawing and SVG agree on the form and
 * differ in how they halve the width.
 */
#include "label/shape/k_triangle.h"

#include "label/element/dot_math.h"
#include "label/shape/polygon_vertices.h"

namespace orvane {

namespace {

constexpr ShapeFieldOffsets kOffsets{.rotation = 40, .strokeWidth = 20};
constexpr size_t kTriangleKind = 24;

}  // namespace

KTriangle::KTriangle(int32_t dpi, const uint8_t* record, size_t size)
    : KTriangle(dpi, FixedRecord<kRecordSize>(record, size)) {}

KTriangle::KTriangle(int32_t dpi, const FixedRecord<kRecordSize>& record)
    : KShape(kKindTriangle, dpi, record.At(0), kOffsets), triangleKind(record.Int32(kTriangleKind)) {}

void KTriangle::BuildFigure(kest::gfx::Path& path) const {
  // Halving matters for the isosceles apex alone: a box at 0 with width 5 puts it at 2 here and at
  // 3 in WriteSvg, while a right triangle has it at 0 in both.
  const auto xy =
      TriangleVertices(xDots, yDots, widthDots, heightDots, IsRightTriangle(), HalfTruncated);
  AddClosedPolygon(path, xy.data(), 3);
}

void KTriangle::WriteSvg(std::string& out) {
  const auto xy = TriangleVertices(xDots, yDots, widthDots, heightDots, IsRightTriangle(), HalfRounded);
  AppendSvgPolygonStart(out, xy.data(), 3);
  AppendSvgStyle(out);
}

}  // namespace orvane
