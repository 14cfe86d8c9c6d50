#pragma once
// The luminances of a bitmap and their histogram, taken in one pass, with each run of rows of equal
// luminances kept and counted once (bars repeat a row over their height, modules over theirs);
// pixels with alpha are taken as drawn over white.

#include <cstdint>
#include <vector>

#include "label/picture/picture_threshold.h"
#include "platform/gfx/bitmap.h"

namespace orvane {

// Luminances of one row of width pixels in the layout of format.
void LuminanceOfRow(const uint8_t* row, int width, kest::gfx::PixelFormat format, uint8_t* out);

class LuminanceRows {
 public:
  explicit LuminanceRows(const kest::gfx::Bitmap& bitmap);

  int Width() const { return width_; }
  int Height() const { return static_cast<int>(rowOf_.size()); }
  // Row y's luminances, Width() of them; 0 <= y < Height().
  const uint8_t* Row(int y) const { return values_.data() + static_cast<size_t>(rowOf_[y]) * width_; }
  // True when row y has the same luminances as row y - 1.
  bool RepeatsAbove(int y) const { return y > 0 && rowOf_[y] == rowOf_[y - 1]; }
  // Every pixel counted by its luminance.
  const Histogram& Counts() const { return counts_; }

 private:
  int width_ = 0;
  std::vector<uint8_t> values_;     // one row per run of equal rows
  std::vector<uint32_t> rowOf_;     // y -> run
  Histogram counts_ = MakeHistogram();
};

}  // namespace orvane
