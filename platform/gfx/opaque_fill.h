#pragma once
// An opaque fill of an outline without a bitmap to fill: the pixels Graphics::FillPath would cover on a
// 24- or 32-bit bitmap and how much of each, and the colour each covered pixel would take. For callers
// that want the result of the fill in another form (a histogram, 1-bit rows) at less cost.

#include <cstdint>
#include <memory>

#include "platform/gfx/coverage_spans.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/glyph_coverage.h"
#include "platform/gfx/glyph_text.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path.h"

namespace kest::gfx {

// The coverage FillPath gives path, with an opaque brush, on a width x height Rgb24 or Argb32 bitmap
// through a Graphics whose only state is transform and smoothing. Null where FillPath would fill it
// another way (whole-pixel rectangles, an outline filled in pieces, a device too large): fill it then.
std::shared_ptr<const FillCoverage> OpaqueFillCoverage(const Path& path, const Matrix& transform,
                                                       SmoothingMode smoothing, int width, int height);

// The coverage FillPath gives text's outline (GlyphText::AppendOutline) in the winding fill mode, with
// an opaque brush and high-quality smoothing, as OpaqueFillCoverage gives it, written into out (its
// room reused): text of glyphs alone is composed from them without building its outline. False where
// FillPath would fill it another way.
bool OpaqueTextCoverage(const GlyphText& text, const Matrix& transform, int width, int height, FillCoverage& out);

// The coverage OpaqueTextCoverage gives text, kept as its placed glyphs (PlaceTextGlyphs) where it is of
// glyphs alone; out's room reused. False otherwise: take OpaqueTextCoverage then.
bool OpaqueTextGlyphs(const GlyphText& text, const Matrix& transform, int width, int height, PlacedGlyphs& out);

// OpaqueTextCoverage of text whose glyphs OpaqueTextGlyphs placed (under the same transform on the same
// device), composed from those places where they are whole.
bool OpaqueTextCoverage(const GlyphText& text, const PlacedGlyphs& glyphs, const Matrix& transform, int width,
                        int height, FillCoverage& out);

// The pixel such a fill of the opaque colour leaves over the opaque pixel under where it covers
// coverage/255 of it.
Argb OpaqueFillPixel(Argb under, Argb color, std::uint8_t coverage);

}  // namespace kest::gfx
