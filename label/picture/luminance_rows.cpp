#include "label/picture/luminance_rows.h"

#include <cstring>

namespace orvane {

using kest::gfx::PixelFormat;

namespace {

// Luminances the histogram counts a block at a time.
constexpr int kBlock = 8;

uint8_t OverWhite(uint8_t channel, uint8_t alpha) {
  return static_cast<uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

uint32_t WordAt(const uint8_t* row, int x) {
  uint32_t word;
  std::memcpy(&word, row + 4 * static_cast<size_t>(x), sizeof word);
  return word;
}

// (299 R + 587 G + 114 B + 500) / 1000 of a 0x??RRGGBB word. The division is a shift and a
// multiplication, exact over the whole range of the sum, so that the loops over it vectorise.
inline uint8_t OpaqueLuminance(uint32_t word) {
  const uint32_t sum = 299u * ((word >> 16) & 0xFF) + 587u * ((word >> 8) & 0xFF) + 114u * (word & 0xFF) + 500u;
  return static_cast<uint8_t>(((sum >> 3) * 134218u) >> 24);
}

// A grey pixel (R = G = B, what label pictures are made of) is its own luminance, as the weights sum
// to 1000; a row with a colour in it takes the formula for every pixel.
void OpaqueRow(const uint8_t* row, int width, uint8_t* out) {
  uint32_t colour = 0;
  for (int x = 0; x < width; ++x) {
    const uint32_t word = WordAt(row, x);
    colour |= (word ^ (word >> 8)) & 0xFFFF;
    out[x] = static_cast<uint8_t>(word);
  }
  if (colour == 0) return;
  for (int x = 0; x < width; ++x) out[x] = OpaqueLuminance(WordAt(row, x));
}

// Pixels drawn over white.
void AlphaRow(const uint8_t* row, int width, uint8_t* out) {
  for (int x = 0; x < width; ++x) {
    const uint8_t* p = row + 4 * static_cast<size_t>(x);
    out[x] = static_cast<uint8_t>(
        kest::gfx::Luminance(OverWhite(p[2], p[3]), OverWhite(p[1], p[3]), OverWhite(p[0], p[3])));
  }
}

void MonoRow(const uint8_t* row, int width, uint8_t* out) {
  for (int x = 0; x < width; ++x) out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
}

// The number of zero bytes in eight.
int ZeroBytes(uint64_t eight) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const uint64_t high = ~(((eight & kLow7) + kLow7) | eight | kLow7);  // 0x80 in each zero byte
  return static_cast<int>(((high >> 7) * 0x0101010101010101ull) >> 56);
}

// Counts a row of luminances weight times over into counts. Blocks of only black and white (most of
// a label) are counted a block at once.
void CountRow(const uint8_t* values, int width, int32_t weight, Histogram& counts) {
  int32_t black = 0, white = 0;
  int x = 0;
  for (; x + kBlock <= width; x += kBlock) {
    uint64_t block;
    std::memcpy(&block, values + x, sizeof block);
    if (block == ~uint64_t{0}) {
      white += kBlock * weight;
      continue;
    }
    const int zeros = ZeroBytes(block), full = ZeroBytes(~block);
    if (zeros + full == kBlock) {
      black += zeros * weight;
      white += full * weight;
      continue;
    }
    for (int i = 0; i < kBlock; ++i) counts[values[x + i]] += weight;
  }
  for (; x < width; ++x) counts[values[x]] += weight;
  counts[0] += black;
  counts[255] += white;
}

}  // namespace

void LuminanceOfRow(const uint8_t* row, int width, PixelFormat format, uint8_t* out) {
  switch (format) {
    case PixelFormat::Rgb24: OpaqueRow(row, width, out); return;
    case PixelFormat::Argb32: AlphaRow(row, width, out); return;
    case PixelFormat::Mono1: MonoRow(row, width, out); return;
  }
}

LuminanceRows::LuminanceRows(const kest::gfx::Bitmap& bitmap) : width_(bitmap.Width()) {
  const int height = bitmap.Height();
  const auto width = static_cast<size_t>(width_);
  rowOf_.reserve(static_cast<size_t>(height));
  values_.resize(width * static_cast<size_t>(height));
  std::vector<int32_t> runRows;  // rows in each run
  for (int y = 0; y < height; ++y) {
    uint8_t* values = values_.data() + runRows.size() * width;
    LuminanceOfRow(bitmap.Row(y), width_, bitmap.Format(), values);
    if (y > 0 && std::memcmp(values, values - width, width) == 0) {
      rowOf_.push_back(rowOf_.back());
      ++runRows.back();
      continue;
    }
    rowOf_.push_back(static_cast<uint32_t>(runRows.size()));
    runRows.push_back(1);
  }
  values_.resize(runRows.size() * width);
  for (size_t run = 0; run < runRows.size(); ++run) CountRow(values_.data() + run * width, width_, runRows[run], counts_);
}

}  // namespace orvane
