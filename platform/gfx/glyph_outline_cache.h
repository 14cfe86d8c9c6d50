#pragma once
// Internal to platform/gfx: glyph outlines as closed figures, cached per face and glyph, since
// loading an outline from the font file dominates the cost of text.

#include <QRawFont>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/geometry.h"

namespace kest::gfx {

// Figures in the raw font's pixel units, origin on the baseline; types as in path.h.
struct GlyphOutline {
  std::vector<PointF> points;
  std::vector<std::uint8_t> types;
  RectF bounds;  // Path::GetBounds of the figures
  std::uint64_t id = 0;  // unique to this outline in the process (another glyph or face: another id)
};

// Never null. Safe from any thread; the cache is bounded and starts over when full. The outlines of
// Qt's box face, which stands in for characters no installed face holds, are made on every call.
std::shared_ptr<const GlyphOutline> CachedGlyphOutline(const QRawFont& font, std::uint32_t glyph);

}  // namespace kest::gfx
