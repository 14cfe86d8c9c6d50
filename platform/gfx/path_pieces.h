#pragma once
// Internal to platform/gfx: large outlines (a text of thousands of glyphs) cost the raster engine far
// more in one fill than in several. A path splits into runs of whole figures only where everything
// before the split and everything after it touch different device pixels, so filling the pieces one by
// one sets exactly the pixels of one fill.

#include <vector>

#include "platform/gfx/matrix.h"
#include "platform/gfx/path.h"

namespace kest::gfx {

// The point index at which each piece starts (0 first), no piece shorter than minPiecePoints but
// the last; one piece when no split is exact or a point is not finite.
std::vector<int> DisjointPieceStarts(const Path& path, const Matrix& transform, int minPiecePoints);

// Piece i of path, its points from starts[i] to the next start or the end.
Path PathPiece(const Path& path, const std::vector<int>& starts, size_t i);

}  // namespace kest::gfx
