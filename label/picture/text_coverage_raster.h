#pragma once
// A text filled over the marks of a 1-bit picture, thresholded from the coverage of its fill: what the
// 24-bit picture of the marks and the text gives at its automatic threshold, without drawing it.

#include "platform/gfx/bitmap.h"
#include "platform/gfx/coverage_spans.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/glyph_coverage.h"

namespace orvane {

// mono holds the marks (black on white, or white on black for lightOnDark, the text's colour then
// white), blackPixels of its pixels black; coverage is the text's opaque fill on the device of part, a
// part of mono whose left edge lies on a whole byte. Writes mono at the automatic threshold of the
// picture with the text.
void ThresholdTextCoverage(kest::gfx::Bitmap& mono, int64_t blackPixels, const kest::gfx::FillCoverage& coverage,
                           const kest::gfx::Rect& part, bool lightOnDark);

// The same of the coverage placed glyphs give (PlaceTextGlyphs on the device of part), written from the
// glyphs' masks where the marks under each are of one colour, without composing it. False, mono
// untouched, where it cannot: take ThresholdTextCoverage then.
bool ThresholdTextGlyphs(kest::gfx::Bitmap& mono, int64_t blackPixels, const kest::gfx::PlacedGlyphs& glyphs,
                         const kest::gfx::Rect& part, bool lightOnDark);

}  // namespace orvane
