#include "platform/gfx/glyph_extent.h"

#include <limits>

#include "platform/gfx/glyph_outline_cache.h"

namespace kest::gfx {

void GlyphExtent::AddLine(std::span<const PathGlyph> glyphs) {
  if (glyphs.empty()) return;
  const double m11 = glyphs[0].place[0], m22 = glyphs[0].place[3], dy = glyphs[0].place[5];
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minEdge = minX, maxEdge = maxX;
  double sum = 0;  // not finite when a coordinate is not
  for (const PathGlyph& g : glyphs) {
    const RectF& b = g.outline->bounds;
    const double dx = g.place[4];
    const double x0 = b.x * m11 + dx, x1 = (double(b.x) + b.width) * m11 + dx;
    const double top = b.y, bottom = double(b.y) + b.height;
    minX = std::min(minX, std::min(x0, x1));
    maxX = std::max(maxX, std::max(x0, x1));
    minEdge = std::min(minEdge, std::min(top, bottom));
    maxEdge = std::max(maxEdge, std::max(top, bottom));
    sum += (x0 + x1) + (top + bottom);
  }
  const double ya = minEdge * m22 + dy, yb = maxEdge * m22 + dy;
  if (std::isfinite(sum) && std::isfinite(ya) && std::isfinite(yb)) {
    Add(minX, std::min(ya, yb), maxX, std::max(ya, yb));
    return;
  }
  for (const PathGlyph& g : glyphs) AddUpright(g.outline->bounds, g.place);
}

}  // namespace kest::gfx
