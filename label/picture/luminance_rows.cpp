#include "label/picture/luminance_rows.h"

#include <cstring>

namespace orvane {

using kest::gfx::PixelFormat;

namespace {

// Pixels a block: a block of one colour (most of a label) is taken at once.
constexpr int kBlock = 8;

uint8_t OverWhite(uint8_t channel, uint8_t alpha) {
  return static_cast<uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

// (299 R + 587 G + 114 B + 500) / 1000 of a 0x??RRGGBB word. The division is a shift and a
// multiplication, exact over the whole range of the sum, so that blocks of pixels vectorise.
inline uint8_t OpaqueLuminance(uint32_t word) {
  const uint32_t sum = 299u * ((word >> 16) & 0xFF) + 587u * ((word >> 8) & 0xFF) + 114u * (word & 0xFF) + 500u;
  return static_cast<uint8_t>(((sum >> 3) * 134218u) >> 24);
}

// Of a 0xAARRGGBB word drawn over white.
inline uint8_t AlphaLuminance(uint32_t word) {
  const auto a = static_cast<uint8_t>(word >> 24);
  return static_cast<uint8_t>(kest::gfx::Luminance(OverWhite(static_cast<uint8_t>(word >> 16), a),
                                                   OverWhite(static_cast<uint8_t>(word >> 8), a),
                                                   OverWhite(static_cast<uint8_t>(word), a)));
}

// Adds counts to a histogram (none when it is null), keeping a run of one value in a register.
class Tally {
 public:
  explicit Tally(Histogram* counts) : counts_(counts) {}
  ~Tally() { Flush(); }
  void Add(uint8_t value, int32_t n) {
    if (value != value_) {
      Flush();
      value_ = value;
    }
    run_ += n;
  }
  void AddEach(const uint8_t* values, int n, int32_t weight) {
    if (counts_ == nullptr) return;
    for (int i = 0; i < n; ++i) (*counts_)[values[i]] += weight;
  }

 private:
  void Flush() {
    if (counts_ != nullptr) (*counts_)[value_] += run_;
    run_ = 0;
  }
  Histogram* counts_;
  uint8_t value_ = 0;
  int32_t run_ = 0;
};

// Luminances of a row of pixel words, counted into counts when it is given.
template <uint8_t (*kLuminance)(uint32_t)>
void WordRow(const uint8_t* row, int width, uint8_t* out, Histogram* counts) {
  Tally tally(counts);
  uint32_t lastWord;
  std::memcpy(&lastWord, row, sizeof lastWord);
  uint8_t last = kLuminance(lastWord);
  int x = 0;
  for (; x + kBlock <= width; x += kBlock) {
    uint32_t words[kBlock];
    std::memcpy(words, row + 4 * static_cast<size_t>(x), sizeof words);
    uint32_t differ = 0;
    for (int i = 0; i < kBlock; ++i) differ |= words[i] ^ words[0];
    if (differ == 0) {
      if (words[0] != lastWord) {
        lastWord = words[0];
        last = kLuminance(lastWord);
      }
      std::memset(out + x, last, kBlock);
      tally.Add(last, kBlock);
      continue;
    }
    for (int i = 0; i < kBlock; ++i) out[x + i] = kLuminance(words[i]);
    tally.AddEach(out + x, kBlock, 1);
  }
  const int tail = x;
  for (; x < width; ++x) {
    uint32_t word;
    std::memcpy(&word, row + 4 * static_cast<size_t>(x), sizeof word);
    out[x] = kLuminance(word);
  }
  tally.AddEach(out + tail, width - tail, 1);
}

void MonoRow(const uint8_t* row, int width, uint8_t* out) {
  for (int x = 0; x < width; ++x) out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
}

// Counts a row of luminances weight times over.
void CountRow(const uint8_t* values, int width, int32_t weight, Histogram& counts) {
  Tally tally(&counts);
  int x = 0;
  for (; x + kBlock <= width; x += kBlock) {
    uint8_t differ = 0;
    for (int i = 0; i < kBlock; ++i) differ |= static_cast<uint8_t>(values[x + i] ^ values[x]);
    if (differ == 0)
      tally.Add(values[x], kBlock * weight);
    else
      tally.AddEach(values + x, kBlock, weight);
  }
  tally.AddEach(values + x, width - x, weight);
}

// Luminances of one row, counted into counts when it is given.
void RowLuminance(const uint8_t* row, int width, PixelFormat format, uint8_t* out, Histogram* counts) {
  if (width <= 0) return;
  switch (format) {
    case PixelFormat::Rgb24: WordRow<OpaqueLuminance>(row, width, out, counts); return;
    case PixelFormat::Argb32: WordRow<AlphaLuminance>(row, width, out, counts); return;
    case PixelFormat::Mono1:
      MonoRow(row, width, out);
      if (counts != nullptr) CountRow(out, width, 1, *counts);
      return;
  }
}

size_t RowBytes(const kest::gfx::Bitmap& bitmap) {
  const auto width = static_cast<size_t>(bitmap.Width());
  return bitmap.Format() == PixelFormat::Mono1 ? (width + 7) / 8 : 4 * width;
}

}  // namespace

void LuminanceOfRow(const uint8_t* row, int width, PixelFormat format, uint8_t* out) {
  RowLuminance(row, width, format, out, nullptr);
}

LuminanceRows::LuminanceRows(const kest::gfx::Bitmap& bitmap) : width_(bitmap.Width()) {
  const int height = bitmap.Height();
  const size_t bytes = RowBytes(bitmap);
  rowOf_.reserve(static_cast<size_t>(height));
  values_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height));
  std::vector<int32_t> repeats;  // rows of each run after its first
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = bitmap.Row(y);
    if (y > 0 && std::memcmp(row, bitmap.Row(y - 1), bytes) == 0) {
      rowOf_.push_back(rowOf_.back());
      ++repeats.back();
      continue;
    }
    rowOf_.push_back(static_cast<uint32_t>(repeats.size()));
    RowLuminance(row, width_, bitmap.Format(), values_.data() + repeats.size() * static_cast<size_t>(width_),
                 &counts_);
    repeats.push_back(0);
  }
  values_.resize(repeats.size() * static_cast<size_t>(width_));
  for (size_t run = 0; run < repeats.size(); ++run)
    if (repeats[run] > 0) CountRow(values_.data() + run * static_cast<size_t>(width_), width_, repeats[run], counts_);
}

}  // namespace orvane
