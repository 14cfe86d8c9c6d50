#pragma once
// Internal to platform/gfx: opaque fills of paths on bitmaps through a cache of their coverage, kept by
// the exact outline (points, types, fill mode), device transform, device size and antialiasing, since
// flattening and rasterising glyph outlines again for every label dominates the cost of text. A fill
// from the cache sets the same pixels as the raster engine's fill. Safe from any thread; the cache is
// bounded in bytes and starts over shard by shard when full.

#include <QImage>

#include <memory>

#include "platform/gfx/coverage_spans.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path.h"

namespace kest::gfx {

// The coverage the raster engine gives path filled under transform on a width x height device, from
// the cache or captured into it; null when it cannot be captured.
std::shared_ptr<const FillCoverage> CachedFillCoverage(const Path& path, const Matrix& transform, bool antialiased,
                                                       int width, int height);

// Fills path with the opaque colour on image (32-bit layouts only) under transform; false, with image
// untouched, when the fill is not one the cache reproduces and the raster engine must draw it.
bool FillWithCachedCoverage(QImage& image, const Path& path, const Matrix& transform, bool antialiased,
                            Argb opaqueColor);

}  // namespace kest::gfx
