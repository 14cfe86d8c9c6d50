#include "label/picture/luminance_rows.h"

#include <cstring>

namespace orvane {

using kest::gfx::PixelFormat;

namespace {

uint8_t OverWhite(uint8_t channel, uint8_t alpha) {
  return static_cast<uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

size_t RowBytes(const kest::gfx::Bitmap& bitmap) {
  const auto width = static_cast<size_t>(bitmap.Width());
  return bitmap.Format() == PixelFormat::Mono1 ? (width + 7) / 8 : 4 * width;
}

}  // namespace

void LuminanceOfRow(const uint8_t* row, int width, PixelFormat format, uint8_t* out) {
  if (format == PixelFormat::Mono1) {
    for (int x = 0; x < width; ++x) out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
    return;
  }
  // Neighbours of the same colour (most pixels of a label) reuse the value just computed.
  const bool alpha = format == PixelFormat::Argb32;
  uint32_t last = 0;
  uint8_t lastLuminance = 0;
  for (int x = 0; x < width; ++x) {
    uint32_t word;
    std::memcpy(&word, row + 4 * x, sizeof word);
    if (x == 0 || word != last) {
      const uint8_t* p = row + 4 * x;
      lastLuminance =
          alpha ? static_cast<uint8_t>(
                      kest::gfx::Luminance(OverWhite(p[2], p[3]), OverWhite(p[1], p[3]), OverWhite(p[0], p[3])))
                : static_cast<uint8_t>(kest::gfx::Luminance(p[2], p[1], p[0]));
      last = word;
    }
    out[x] = lastLuminance;
  }
}

LuminanceRows::LuminanceRows(const kest::gfx::Bitmap& bitmap) : width_(bitmap.Width()) {
  const int height = bitmap.Height();
  const size_t bytes = RowBytes(bitmap);
  rowOf_.reserve(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = bitmap.Row(y);
    if (y > 0 && std::memcmp(row, bitmap.Row(y - 1), bytes) == 0) {
      rowOf_.push_back(rowOf_.back());
      ++runRows_.back();
      continue;
    }
    rowOf_.push_back(static_cast<uint32_t>(runRows_.size()));
    runRows_.push_back(1);
    values_.resize(values_.size() + static_cast<size_t>(width_));
    LuminanceOfRow(row, width_, bitmap.Format(), values_.data() + values_.size() - static_cast<size_t>(width_));
  }
}

void LuminanceRows::AddTo(Histogram& h) const {
  for (size_t run = 0; run < runRows_.size(); ++run) {
    const uint8_t* row = values_.data() + run * static_cast<size_t>(width_);
    int x = 0;
    while (x < width_) {
      int end = x + 1;
      while (end < width_ && row[end] == row[x]) ++end;
      h[row[x]] += static_cast<int32_t>(static_cast<int64_t>(end - x) * runRows_[run]);
      x = end;
    }
  }
}

}  // namespace orvane
