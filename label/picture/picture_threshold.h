#pragma once
// Black-and-white decisions on pictures: pixel luminance, the automatic threshold and binarising.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orvane {

// One counter per luminance value 0..255.
using Histogram = std::array<int32_t, 256>;

// A zeroed histogram.
Histogram MakeHistogram();

// Luminances of row y, one a pixel; pixels with alpha are taken as drawn over white. Empty for a
// null bitmap or a row out of range.
void ReadLuminanceRow(const kest::gfx::Bitmap& bitmap, int y, std::vector<uint8_t>& out);

class LuminanceRows;

// Otsu's threshold on the smoothed histogram of counts; 1 for a histogram without pixels.
int AutoThreshold(const Histogram& counts);

// AutoThreshold on the narrow vector units alone, as where the processor has no wide ones: the same
// threshold.
int NarrowAutoThreshold(const Histogram& counts);

// AutoThreshold of the bitmap's luminances.
int ComputeAutoThreshold(const kest::gfx::Bitmap& bitmap);

// Writes the rows of luminance at threshold into a Mono1 bitmap with their corner at `at`, as
// ThresholdToMono writes them; rows past the bitmap are left out. at.x is a multiple of 8, and the
// rows either reach the bitmap's right edge (the row padding takes the background) or end on a whole
// byte inside it. Nothing for another format or a part that does not fit so.
void WriteThresholdRows(const LuminanceRows& luminance, int threshold, bool blackIsOne, kest::gfx::Bitmap& mono,
                        kest::gfx::Point at);

// 1-bit copy at the automatic threshold, every luminance read once: with blackIsOne pixels below
// the threshold are set bits on a clear background, without it cleared bits on a set background;
// row padding keeps the background value. Null for a null bitmap.
kest::gfx::Bitmap ThresholdToMono(const kest::gfx::Bitmap& source, bool blackIsOne);

// In place: every pixel becomes opaque black when its luminance is below the threshold, else opaque
// white. A threshold of 0 or less, or above 254, is replaced by ComputeAutoThreshold.
void BinarizeBitmap(kest::gfx::Bitmap& bitmap, int threshold);

}  // namespace orvane
