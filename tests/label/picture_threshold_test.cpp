#include "label/picture/picture_threshold.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane {
namespace {

using kest::gfx::Bitmap;
using kest::gfx::MakeArgb;
using kest::gfx::PixelFormat;

// Runs of equal rows, rows that return after a different one, greys and a width that is no
// multiple of 8: each output bit is the pixel's own luminance against the threshold.
TEST(ThresholdToMono, EveryPixelAgainstTheThresholdWhateverRowsRepeat) {
  const int rowKind[] = {0, 0, 0, 1, 0, 0, 2, 2, 1};
  for (PixelFormat format : {PixelFormat::Rgb24, PixelFormat::Argb32, PixelFormat::Mono1}) {
    Bitmap b(13, 9, format);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 13; ++x) {
        const int k = rowKind[y];
        const uint8_t v = static_cast<uint8_t>(k == 0 ? (x % 3) * 120 : k == 1 ? 255 - x * 19 : (x & 1) * 255);
        b.SetPixel(x, y, MakeArgb(format == PixelFormat::Argb32 && x == 4 ? 0x80 : 0xFF, v, v, v));
      }
    const int threshold = ComputeAutoThreshold(b);
    for (bool blackIsOne : {true, false}) {
      const Bitmap mono = ThresholdToMono(b, blackIsOne);
      ASSERT_EQ(mono.Format(), PixelFormat::Mono1);
      for (int y = 0; y < 9; ++y) {
        std::vector<uint8_t> luminance;
        ReadLuminanceRow(b, y, luminance);
        for (int x = 0; x < 16; ++x) {
          const bool bit = (mono.Row(y)[x / 8] & (0x80 >> (x % 8))) != 0;
          const bool dark = x < 13 && luminance[x] < threshold;  // padding counts as background
          EXPECT_EQ(bit, blackIsOne ? dark : !dark) << int(format) << " " << blackIsOne << " " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace orvane
