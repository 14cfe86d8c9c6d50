#pragma once
// Internal to platform/gfx: the coverage of a text's fill composed from the coverage of its glyphs,
// each kept per outline, device size and slant (the linear part of its map to the device) and
// position within a pixel (in 32nds each way), so that a text never filled before costs a lookup a
// glyph instead of a fill of its whole outline. A glyph lands up to 1/64 pixel from its exact place, and
// where two glyphs share a pixel their coverages add up: edge pixels may differ a little from one
// fill of the whole outline, the text stays where it is. Safe from any thread.

#include <span>

#include "platform/gfx/coverage_spans.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path.h"

namespace kest::gfx {

// The coverage of path's fill under transform on a width x height device, its glyphs (Path::Glyphs)
// from their kept coverage and its other figures filled as they are. False when path has no glyphs
// or one that cannot be kept (too large, or placed beyond the reach of whole pixels).
bool ComposeGlyphCoverage(const Path& path, const Matrix& transform, bool antialiased, int width, int height,
                          FillCoverage& out);

// The same of a path of glyphs (places as Path::Glyphs holds them) alone in fillMode, out's room
// reused.
bool ComposeGlyphs(std::span<const PathGlyph> glyphs, FillMode fillMode, const Matrix& transform, bool antialiased,
                   int width, int height, FillCoverage& out);

}  // namespace kest::gfx
