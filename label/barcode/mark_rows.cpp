#include "label/barcode/mark_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "label/picture/mono_bits.h"

namespace orvane {

using kest::gfx::Bitmap;
using kest::gfx::PixelFormat;
using kest::gfx::Rect;

namespace {

// A rectangle in bitmap pixels, [x0, x1) x [y0, y1).
struct Span {
  int x0, x1, y0, y1;
};

std::vector<Span> ClippedSpans(std::span<const Rect> rects, kest::gfx::Point origin, int width, int height) {
  std::vector<Span> spans;
  spans.reserve(rects.size());
  for (const Rect& r : rects) {
    const int64_t x0 = std::max<int64_t>(int64_t{r.x} - origin.x, 0);
    const int64_t x1 = std::min<int64_t>(int64_t{r.x} + r.width - origin.x, width);
    const int64_t y0 = std::max<int64_t>(int64_t{r.y} - origin.y, 0);
    const int64_t y1 = std::min<int64_t>(int64_t{r.y} + r.height - origin.y, height);
    if (x0 < x1 && y0 < y1) spans.push_back({int(x0), int(x1), int(y0), int(y1)});
  }
  // The order within a band does not matter: its row is the union of its spans.
  const auto byTop = [](const Span& a, const Span& b) { return a.y0 < b.y0; };
  if (!std::is_sorted(spans.begin(), spans.end(), byTop)) std::sort(spans.begin(), spans.end(), byTop);
  return spans;
}

// Bits [x0, x1) of a row (0 <= x0), leftmost pixel in the most significant bit, set or cleared: a bar
// of a few pixels touches a byte or two, set without a loop.
void SetBits(uint8_t* row, int x0, int x1, bool on) {
  if (x0 >= x1) return;
  const auto a = static_cast<unsigned>(x0), b = static_cast<unsigned>(x1 - 1);
  uint8_t* const first = row + (a >> 3);
  uint8_t* const last = row + (b >> 3);
  const auto head = static_cast<uint8_t>(0xFFu >> (a & 7u));
  const auto tail = static_cast<uint8_t>(0xFF00u >> ((b & 7u) + 1));
  const auto apply = [on](uint8_t& byte, uint8_t mask) {
    byte = on ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
  };
  if (first == last) {
    apply(*first, static_cast<uint8_t>(head & tail));
    return;
  }
  apply(*first, head);
  if (last - first > 1) std::memset(first + 1, on ? 0xFF : 0x00, static_cast<size_t>(last - first - 1));
  apply(*last, tail);
}

class RowComposer {
 public:
  RowComposer(const Bitmap& bitmap, bool lightOnDark)
      : mono_(bitmap.Format() == PixelFormat::Mono1),
        width_(bitmap.Width()),
        stride_(size_t(bitmap.Stride())),
        lightOnDark_(lightOnDark) {}

  // Writes the row crossed by spans, in the bitmap's layout; returns the pixels of the marks in it.
  int64_t Compose(const std::vector<Span>& spans, uint8_t* row) const {
    if (mono_) {
      // 1 is white: the marks are cleared bits, or set bits on a black background.
      std::memset(row, lightOnDark_ ? 0x00 : 0xFF, stride_);
      for (const Span& s : spans) SetBits(row, s.x0, s.x1, lightOnDark_);
      const int64_t white = spans.empty() ? (lightOnDark_ ? 0 : width_) : WhitePixels(row, 0, width_);
      SetBits(row, width_, int(stride_ * 8), true);
      return lightOnDark_ ? white : width_ - white;
    }
    auto* pixels = reinterpret_cast<uint32_t*>(row);
    const uint32_t mark = lightOnDark_ ? kest::gfx::kOpaqueWhite : kest::gfx::kOpaqueBlack;
    std::fill(pixels, pixels + width_, lightOnDark_ ? kest::gfx::kOpaqueBlack : kest::gfx::kOpaqueWhite);
    for (const Span& s : spans) std::fill(pixels + s.x0, pixels + s.x1, mark);
    return std::count(pixels, pixels + width_, mark);
  }

 private:
  bool mono_;
  int width_;
  size_t stride_;
  bool lightOnDark_;
};

// Copies row top of the bitmap down to the rows before bottom.
void CopyRowDown(Bitmap& bitmap, int top, int bottom, bool contiguous) {
  const auto stride = size_t(bitmap.Stride());
  uint8_t* const rows = bitmap.Row(top);
  if (!contiguous) {
    for (int y = top + 1; y < bottom; ++y) std::memcpy(bitmap.Row(y), rows, stride);
    return;
  }
  // One block of rows: the rows done so far copied after themselves.
  const size_t size = size_t(bottom - top) * stride;
  for (size_t done = stride; done < size; done *= 2) std::memcpy(rows + done, rows, std::min(done, size - done));
}

}  // namespace

int64_t WriteMarkRows(Bitmap& bitmap, std::span<const Rect> rects, kest::gfx::Point origin, bool lightOnDark) {
  if (bitmap.IsNull() || (bitmap.Format() != PixelFormat::Mono1 && bitmap.Format() != PixelFormat::Rgb24)) return 0;
  const int height = bitmap.Height();
  const std::vector<Span> spans = ClippedSpans(rects, origin, bitmap.Width(), height);
  const RowComposer composer(bitmap, lightOnDark);
  // The rows lie one stride apart: bands are copied as blocks.
  const bool contiguous = bitmap.Row(height - 1) == bitmap.Row(0) + size_t(height - 1) * size_t(bitmap.Stride());
  std::vector<Span> active;
  active.reserve(spans.size());
  size_t next = 0;
  int64_t marks = 0;
  for (int top = 0; top < height;) {
    std::erase_if(active, [top](const Span& s) { return s.y1 <= top; });
    for (; next < spans.size() && spans[next].y0 <= top; ++next) active.push_back(spans[next]);
    // The band of rows crossed by the same spans ends where a span starts or ends.
    int bottom = next < spans.size() ? spans[next].y0 : height;
    for (const Span& s : active) bottom = std::min(bottom, s.y1);
    marks += composer.Compose(active, bitmap.Row(top)) * (bottom - top);
    CopyRowDown(bitmap, top, bottom, contiguous);
    top = bottom;
  }
  return marks;
}

}  // namespace orvane
