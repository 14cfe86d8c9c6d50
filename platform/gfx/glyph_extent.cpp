#include "platform/gfx/glyph_extent.h"

#include <limits>

#include "platform/gfx/glyph_outline_cache.h"

namespace kest::gfx {

namespace {

// x of the left and right edges of g's outline bounds as AddUpright places them.
void EdgesOf(const PathGlyph& g, double& left, double& right) {
  const RectF& b = g.outline->bounds;
  double x0 = 0, x1 = 0;
  PlaceEdges(b.x, b.width, g.place[0], g.place[4], x0, x1);
  left = std::min(x0, x1);
  right = std::max(x0, x1);
}

// The y extent of a line from its outline edges, as AddUpright would unite its glyphs one by one.
void LineHeight(const PathGlyph& first, double minEdge, double maxEdge, double& y0, double& y1) {
  const double m22 = first.place[3], dy = first.place[5];
  const double ya = minEdge * m22 + dy, yb = maxEdge * m22 + dy;
  y0 = std::min(ya, yb);
  y1 = std::max(ya, yb);
}

// Bounds the error that rounding makes in a coordinate of magnitude below `magnitude`, a few times over.
double RoundingBound(double magnitude) { return 16 * std::numeric_limits<double>::epsilon() * magnitude; }

// AddLine's extent of glyphs, with what sets it when kLead; false when a coordinate is not finite.
template <bool kLead>
bool LineExtentOf(std::span<const PathGlyph> glyphs, double& minX, double& y0, double& maxX, double& y1,
                  LineLead& lead) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  double nextMinX = kInf, nextMaxX = -kInf, minEdge = kInf, maxEdge = -kInf, maxOffset = 0;
  std::size_t left = 0, right = 0;
  double sum = 0;  // not finite when a coordinate is not
  minX = kInf;
  maxX = -kInf;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const PathGlyph& g = glyphs[i];
    double x0 = 0, x1 = 0;
    EdgesOf(g, x0, x1);
    if constexpr (kLead) {
      // The least and the next least left edge, the greatest and the next greatest right edge.
      if (x0 < minX) {
        nextMinX = minX;
        left = i;
      } else {
        nextMinX = std::min(nextMinX, x0);
      }
      if (maxX < x1) {
        nextMaxX = maxX;
        right = i;
      } else {
        nextMaxX = std::max(nextMaxX, x1);
      }
      maxOffset = std::max(maxOffset, std::abs(g.place[4]));
    }
    minX = std::min(minX, x0);
    maxX = std::max(maxX, x1);
    const RectF& b = g.outline->bounds;
    const double top = b.y, bottom = double(b.y) + b.height;
    minEdge = std::min(minEdge, std::min(top, bottom));
    maxEdge = std::max(maxEdge, std::max(top, bottom));
    sum += (x0 + x1) + (top + bottom);
  }
  LineHeight(glyphs[0], minEdge, maxEdge, y0, y1);
  if (!std::isfinite(sum) || !std::isfinite(y0) || !std::isfinite(y1)) return false;
  if constexpr (kLead) lead = {true, left, right, nextMinX - minX, maxX - nextMaxX, maxOffset, minEdge, maxEdge};
  return true;
}

}  // namespace

void GlyphExtent::AddLine(std::span<const PathGlyph> glyphs, LineLead* lead) {
  if (lead != nullptr) lead->valid = false;
  if (glyphs.empty()) return;
  double minX = 0, y0 = 0, maxX = 0, y1 = 0;
  LineLead unused;
  const bool finite = lead != nullptr ? LineExtentOf<true>(glyphs, minX, y0, maxX, y1, *lead)
                                      : LineExtentOf<false>(glyphs, minX, y0, maxX, y1, unused);
  if (finite) {
    Add(minX, y0, maxX, y1);
    return;
  }
  for (const PathGlyph& g : glyphs) AddUpright(g.outline->bounds, g.place);
}

bool GlyphExtent::MoveLine(std::span<const PathGlyph> glyphs, float dx, GlyphExtent& extent, LineLead& lead) {
  if (!lead.valid || !extent.any || glyphs.empty()) return false;
  // Each edge moved is within a rounding of each offset and of the edge of the moved line: while the
  // leads exceed twice that, before and after the move, the same glyphs lead.
  const double move = std::abs(double(dx));
  const double error = RoundingBound(lead.maxOffset + move + std::max(std::abs(extent.minX), std::abs(extent.maxX)) +
                                     move);
  if (!(lead.leftLead > 2 * error && lead.rightLead > 2 * error)) return false;
  double minX = 0, maxX = 0, unused = 0, y0 = 0, y1 = 0;
  EdgesOf(glyphs[lead.left], minX, unused);
  EdgesOf(glyphs[lead.right], unused, maxX);
  LineHeight(glyphs[0], lead.minEdge, lead.maxEdge, y0, y1);
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(y0) || !std::isfinite(y1)) return false;
  extent = {};
  extent.Add(minX, y0, maxX, y1);
  lead.leftLead -= 2 * error;
  lead.rightLead -= 2 * error;
  lead.maxOffset = (lead.maxOffset + move) * (1 + 4 * std::numeric_limits<double>::epsilon());
  return true;
}

}  // namespace kest::gfx
