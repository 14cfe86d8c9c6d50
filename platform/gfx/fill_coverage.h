#pragma once
// Internal to platform/gfx: the coverage the raster engine gives a filled path, as its spans, and
// the solid fill that blends them into 32-bit pixels as the raster engine blends an opaque colour.

#include <QImage>
#include <QPainterPath>
#include <QTransform>

#include <cstdint>
#include <span>

#include "platform/gfx/coverage_spans.h"

namespace kest::gfx {

// The coverage of the pieces of a path filled one after the other under transform on a width x height
// device, with or without antialiasing, as the raster engine computes it for that device: the coverage
// of the whole path where its pieces touch different pixels. False when it cannot be taken (a device
// too large for the scratch, or pixels that are not plain coverage).
bool CaptureFillCoverage(std::span<const QPainterPath> pieces, const QTransform& transform, bool antialiased,
                         int width, int height, FillCoverage& out);

// True when SolidFill blends into image exactly as the raster engine fills an opaque colour there.
bool TakesSolidFill(const QImage& image);

// Blends the spans of coverage with the opaque colour into image (TakesSolidFill), pixel for pixel as
// the raster engine's solid fill.
void SolidFill(QImage& image, const FillCoverage& coverage, std::uint32_t opaqueColor);

// The 32-bit pixel SolidFill leaves where it blends the opaque colour over under at coverage/255.
std::uint32_t SolidFillPixel(std::uint32_t under, std::uint32_t opaqueColor, std::uint8_t coverage);

}  // namespace kest::gfx
