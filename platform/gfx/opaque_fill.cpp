/*
 * Works out which pixels an opaque fill covers, for a path or for text, without drawing. Text is
 * first composed from its glyphs; if that fails, its outline is built and takes the path route. A
 * null or false result tells the caller to do the real fill.
 */
#include "platform/gfx/opaque_fill.h"

#include <vector>

#include "platform/gfx/fill_coverage.h"
#include "platform/gfx/fill_coverage_cache.h"
#include "platform/gfx/fill_route.h"
#include "platform/gfx/glyph_coverage.h"
#include "platform/gfx/pixel_rectangles.h"

namespace kest::gfx {

std::shared_ptr<const FillCoverage> OpaqueFillCoverage(const Path& path, const Matrix& transform,
                                                       SmoothingMode smoothing, int width, int height) {
  // Nothing to cover is still an answer, so it is an empty coverage and not null.
  if (path.IsEmpty()) return std::make_shared<const FillCoverage>();
  const bool antialiased = Antialiased(smoothing);
  if (!antialiased && path.GetFillMode() == FillMode::Winding) {
    std::vector<Rect> rects;
    // The rectangles themselves are not needed, just the fact that the path consists of them.
    if (AsPixelRectangles(path, transform, rects)) return nullptr;
  }
  if (path.PointCount() > kLargeOutlinePoints) return nullptr;
  return CachedFillCoverage(path, transform, antialiased, width, height);
}

bool OpaqueTextCoverage(const GlyphText& text, const Matrix& transform, int width, int height, FillCoverage& out) {
  if (text.GlyphsAlone() && !text.IsEmpty() &&
      ComposeGlyphs(text.Glyphs(), FillMode::Winding, transform, true, width, height, out))
    return true;
  Path outline(FillMode::Winding);
  text.AppendOutline(outline);
  const std::shared_ptr<const FillCoverage> coverage =
      OpaqueFillCoverage(outline, transform, SmoothingMode::HighQuality, width, height);
  if (coverage == nullptr) return false;
  // Copied because the coverage is shared and const, while out belongs to the caller.
  out = *coverage;
  return true;
}

bool OpaqueTextGlyphs(const GlyphText& text, const Matrix& transform, int width, int height, PlacedGlyphs& out) {
  // Reset first, because the tests below may stop before placing and out may hold an earlier
  // text's glyphs.
  out.whole = false;
  return text.GlyphsAlone() && !text.IsEmpty() &&
         PlaceTextGlyphs(text.Glyphs(), FillMode::Winding, transform, true, width, height, out);
}

bool OpaqueTextCoverage(const GlyphText& text, const PlacedGlyphs& glyphs, const Matrix& transform, int width,
                        int height, FillCoverage& out) {
  // Placed whole only where text is of glyphs alone and not empty.
  if (ComposePlacedGlyphs(glyphs, width, height, out)) return true;
  return OpaqueTextCoverage(text, transform, width, height, out);
}

Argb OpaqueFillPixel(Argb under, Argb color, std::uint8_t coverage) { return SolidFillPixel(under, color, coverage); }

}  // namespace kest::gfx
