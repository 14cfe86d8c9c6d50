/*
 * Supplies the diamond's four corners to the drawing and SVG code in KShape and the polygon
 * helpers. The vertices are computed anew from the dot box on each call, so a preceding Offset is
 * taken into account.
 */
#include "label/shape/k_diamond.h"

#include "label/element/dot_math.h"
#include "label/shape/polygon_vertices.h"

namespace orvane {

namespace {

constexpr ShapeFieldOffsets kOffsets{.rotation = 20, .strokeWidth = 24};

}  // namespace

KDiamond::KDiamond(int32_t dpi, const uint8_t* record, size_t size)
    : KDiamond(dpi, FixedRecord<kRecordSize>(record, size)) {}

KDiamond::KDiamond(int32_t dpi, const FixedRecord<kRecordSize>& record)
    : KShape(kKindDiamond, dpi, record.At(0), kOffsets) {}

void KDiamond::BuildFigure(kest::gfx::Path& path) const {
  // Odd sides give different midpoints in the two outputs: with xDots 10 and widthDots 5 the top
  // corner is at 12 here and at 13 in WriteSvg.
  const auto xy = DiamondVertices(xDots, yDots, widthDots, heightDots, HalfTruncated);
  AddClosedPolygon(path, xy.data(), 4);
}

void KDiamond::WriteSvg(std::string& out) {
  const auto xy = DiamondVertices(xDots, yDots, widthDots, heightDots, HalfRounded);
  AppendSvgPolygonStart(out, xy.data(), 4);
  AppendSvgStyle(out);
}

}  // namespace orvane
