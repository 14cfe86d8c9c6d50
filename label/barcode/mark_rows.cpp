#include "label/barcode/mark_rows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "label/picture/mono_bits.h"

namespace orvane {

using BarcodeLib::SetRowBits;
using kest::gfx::Bitmap;
using kest::gfx::PixelFormat;
using kest::gfx::Rect;

namespace {

// A rectangle in bitmap pixels, [x0, x1) x [y0, y1).
struct Span {
  int x0, x1, y0, y1;
};

// r moved by -origin and clipped to a bitmap of width x height; false when nothing of it is left.
bool ClipRect(const Rect& r, kest::gfx::Point origin, int width, int height, Span& out) {
  const int64_t x0 = std::max<int64_t>(int64_t{r.x} - origin.x, 0);
  const int64_t x1 = std::min<int64_t>(int64_t{r.x} + r.width - origin.x, width);
  const int64_t y0 = std::max<int64_t>(int64_t{r.y} - origin.y, 0);
  const int64_t y1 = std::min<int64_t>(int64_t{r.y} + r.height - origin.y, height);
  out = {int(x0), int(x1), int(y0), int(y1)};
  return x0 < x1 && y0 < y1;
}

// The rectangles moved by -origin and clipped to the bitmap, into spans, in their order.
void ClipSpans(std::span<const Rect> rects, kest::gfx::Point origin, int width, int height, std::vector<Span>& spans) {
  spans.clear();
  Span s;
  for (const Rect& r : rects)
    if (ClipRect(r, origin, width, height, s)) spans.push_back(s);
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
      for (const Span& s : spans) SetRowBits(row, s.x0, s.x1, lightOnDark_);
      const int64_t white = spans.empty() ? (lightOnDark_ ? 0 : width_) : WhitePixels(row, 0, width_);
      SetRowBits(row, width_, int(stride_ * 8), true);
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

// A bitmap's rows, each a stride after the one before it from the first (Bitmap::Bits).
struct Rows {
  uint8_t* first;
  size_t stride;
  uint8_t* Row(int y) const { return first + size_t(y) * stride; }
};

Rows RowsOf(Bitmap& bitmap) { return {bitmap.Bits(), size_t(bitmap.Stride())}; }

// Copies row top down to the rows before bottom: the rows done so far copied after themselves.
void CopyRowDown(const Rows& rows, int top, int bottom) {
  uint8_t* const from = rows.Row(top);
  const size_t size = size_t(bottom - top) * rows.stride;
  for (size_t done = rows.stride; done < size; done *= 2) std::memcpy(from + done, from, std::min(done, size - done));
}

// The tops and bottoms of the bars of a linear symbol: a few of them.
constexpr size_t kMaxHeights = 8;

// The marks of from added to row: or-ed on a black ground, and-ed on a white one.
void MergeRow(uint8_t* __restrict row, const uint8_t* __restrict from, size_t bytes, bool lightOnDark) {
  if (lightOnDark)
    for (size_t b = 0; b < bytes; ++b) row[b] |= from[b];
  else
    for (size_t b = 0; b < bytes; ++b) row[b] &= from[b];
}

// Writes Mono1 rows of width x height pixels whose rects (moved by -origin, clipped) come in at most
// kMaxHeights pairs of top and bottom: the row of each pair composed once, each band of rows the union
// of the rows of the pairs that cross it. Adds the pixels of the marks to marks; false, nothing written,
// for rects of more pairs.
bool WriteMonoByHeights(const Rows& rows, int width, int height, std::span<const Rect> rects,
                        kest::gfx::Point origin, bool lightOnDark, int64_t& marks) {
  struct Height {
    int y0, y1;
  };
  std::array<Height, kMaxHeights> heights;
  size_t count = 0;
  const size_t stride = rows.stride;
  const uint8_t ground = lightOnDark ? 0x00 : 0xFF;
  thread_local std::vector<uint8_t> heightRows;  // kMaxHeights rows of stride bytes
  if (heightRows.size() < kMaxHeights * stride) heightRows.resize(kMaxHeights * stride);
  uint8_t* const scratch = heightRows.data();
  size_t at = 0;  // the pair of the span before, where the next one most often lies
  Span s;
  for (const Rect& r : rects) {
    if (!ClipRect(r, origin, width, height, s)) continue;
    if (count == 0 || heights[at].y0 != s.y0 || heights[at].y1 != s.y1) {
      at = 0;
      while (at < count && (heights[at].y0 != s.y0 || heights[at].y1 != s.y1)) ++at;
      if (at == count) {
        if (count == kMaxHeights) return false;
        heights[count++] = {s.y0, s.y1};
        std::memset(scratch + at * stride, ground, stride);
      }
    }
    SetRowBits(scratch + at * stride, s.x0, s.x1, lightOnDark);
  }
  // The bands end where a pair starts or ends.
  std::array<int, 2 * kMaxHeights + 2> edges;
  size_t edgeCount = 0;
  edges[edgeCount++] = 0;
  edges[edgeCount++] = height;
  for (size_t i = 0; i < count; ++i) {
    edges[edgeCount++] = heights[i].y0;
    edges[edgeCount++] = heights[i].y1;
  }
  std::sort(edges.begin(), edges.begin() + edgeCount);
  edgeCount = size_t(std::unique(edges.begin(), edges.begin() + edgeCount) - edges.begin());
  for (size_t k = 0; k + 1 < edgeCount; ++k) {
    const int top = edges[k], bottom = edges[k + 1];
    uint8_t* const row = rows.Row(top);
    std::memset(row, ground, stride);
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
      if (heights[i].y0 > top || top >= heights[i].y1) continue;
      // Marks are set bits on a black ground or cleared bits on a white one.
      MergeRow(row, scratch + i * stride, stride, lightOnDark);
      any = true;
    }
    const int64_t white = any ? WhitePixels(row, 0, width) : (lightOnDark ? 0 : width);
    SetRowBits(row, width, int(stride * 8), true);
    marks += (lightOnDark ? white : width - white) * (bottom - top);
    CopyRowDown(rows, top, bottom);
  }
  return true;
}

// Writes rows [top, bottom) of a Mono1 bitmap width pixels wide, clipped to it, as the ground alone.
void WriteGroundRows(const Rows& rows, int width, int top, int bottom, bool lightOnDark) {
  if (top >= bottom) return;
  uint8_t* const row = rows.Row(top);
  std::memset(row, lightOnDark ? 0x00 : 0xFF, rows.stride);
  SetRowBits(row, width, int(rows.stride) * 8, true);
  CopyRowDown(rows, top, bottom);
}

int ClampTo(int64_t v, int limit) { return int(std::clamp<int64_t>(v, 0, limit)); }

// Modules of one pixel: the dark bits of a grid row written into pixels [x0, x1) of row a byte at a
// time, module 0 at pixel left (the bits beyond the row read as light).
void WriteOnePixelModules(uint8_t* row, const uint8_t* bits, size_t rowBytes, int64_t left, int x0, int x1,
                          bool lightOnDark) {
  const auto byteAt = [bits, rowBytes](int64_t i) -> unsigned {
    return i >= 0 && i < int64_t(rowBytes) ? bits[size_t(i)] : 0u;
  };
  // Byte i of the row starts at module 8 i - left: grid bytes i + skip and the next, shifted alike for all.
  const int64_t skip = left <= 0 ? -left / 8 : -((left + 7) / 8);
  const auto shift = unsigned(-left - skip * 8);
  ForEachByteOfPixels(x0, x1, [&](int i, uint8_t mask) {
    const int64_t at = i + skip;
    const unsigned window = shift == 0 ? byteAt(at) : ((byteAt(at) << 8) | byteAt(at + 1)) >> (8 - shift);
    const auto dark = static_cast<uint8_t>(window & mask);
    row[i] = lightOnDark ? static_cast<uint8_t>(row[i] | dark) : static_cast<uint8_t>(row[i] & ~dark);
  });
}

// Each byte of modules spread to moduleWidth bytes of pixels (2 to kMaxSpreadModuleWidth), in the top
// bytes of the word, the first pixel in its most significant bit.
constexpr int kSpreadWidths = BarcodeLib::kMaxSpreadModuleWidth - 1;
using SpreadTable = std::array<std::array<uint64_t, 256>, kSpreadWidths>;
constexpr SpreadTable kSpread = [] {
  SpreadTable table{};
  for (int w = 2; w <= BarcodeLib::kMaxSpreadModuleWidth; ++w)
    for (unsigned v = 0; v < 256; ++v) {
      uint64_t spread = 0;
      for (int m = 0; m < 8; ++m)
        if ((v & (0x80u >> m)) != 0) spread |= ((uint64_t{1} << w) - 1) << (64 - w * (m + 1));
      table[size_t(w - 2)][v] = spread;
    }
  return table;
}();

// The module bits of a grid row as pixel bits, moduleWidth (2 to kMaxSpreadModuleWidth) a module, into
// out (rowBytes * moduleWidth bytes and 8 more, which it may overwrite).
void SpreadModules(const uint8_t* bits, size_t rowBytes, int32_t moduleWidth, uint8_t* out) {
  static_assert(std::endian::native == std::endian::little);
  const std::array<uint64_t, 256>& spread = kSpread[size_t(moduleWidth - 2)];
  for (size_t b = 0; b < rowBytes; ++b, out += moduleWidth) {
    // Stored from its most significant byte; the bytes beyond moduleWidth are the next byte's to write.
    const uint64_t pixels = __builtin_bswap64(spread[bits[b]]);
    std::memcpy(out, &pixels, sizeof pixels);
  }
}

}  // namespace

int64_t WriteModuleRows(Bitmap& bitmap, const BarcodeLib::ModuleRows& modules, kest::gfx::Point origin,
                        bool lightOnDark) {
  if (bitmap.IsNull() || bitmap.Format() != PixelFormat::Mono1) return 0;
  const int width = bitmap.Width(), height = bitmap.Height();
  const Rows rows = RowsOf(bitmap);
  const size_t stride = rows.stride;
  const int64_t left = int64_t{modules.origin.x} - origin.x, top = int64_t{modules.origin.y} - origin.y;
  const int gridTop = ClampTo(top, height);
  const int gridBottom = ClampTo(top + int64_t{modules.rows} * modules.moduleHeight, height);
  WriteGroundRows(rows, width, 0, gridTop, lightOnDark);
  thread_local std::vector<uint8_t> spread;  // a row of modules spread to their pixels
  int64_t marks = 0;
  for (int32_t r = 0, next = 0; r < modules.rows; r = next) {
    // A band of equal module rows is composed once.
    next = modules.BandEnd(r);
    const int y0 = ClampTo(top + int64_t{r} * modules.moduleHeight, height);
    const int y1 = ClampTo(top + int64_t{next} * modules.moduleHeight, height);
    if (y0 >= y1) continue;
    uint8_t* const row = rows.Row(y0);
    std::memset(row, lightOnDark ? 0x00 : 0xFF, stride);
    const uint8_t* const bits = modules.dark.data() + size_t(r) * modules.rowBytes;
    if (modules.moduleWidth == 1) {
      WriteOnePixelModules(row, bits, modules.rowBytes, left, ClampTo(left, width),
                           ClampTo(left + modules.columns, width), lightOnDark);
    } else if (modules.moduleWidth <= BarcodeLib::kMaxSpreadModuleWidth) {
      // As the grid of one-pixel modules it spreads to.
      const size_t pixelBytes = modules.rowBytes * size_t(modules.moduleWidth);
      if (spread.size() < pixelBytes + 8) spread.resize(pixelBytes + 8);
      SpreadModules(bits, modules.rowBytes, modules.moduleWidth, spread.data());
      WriteOnePixelModules(row, spread.data(), pixelBytes, left, ClampTo(left, width),
                           ClampTo(left + int64_t{modules.columns} * modules.moduleWidth, width), lightOnDark);
    } else {
      modules.ForEachDarkRunOfRow(r, [&](int32_t column, int32_t count) {
        SetRowBits(row, ClampTo(left + int64_t{column} * modules.moduleWidth, width),
                ClampTo(left + int64_t{column + count} * modules.moduleWidth, width), lightOnDark);
      });
    }
    const int64_t white = WhitePixels(row, 0, width);
    SetRowBits(row, width, int(stride * 8), true);
    marks += (lightOnDark ? white : width - white) * (y1 - y0);
    CopyRowDown(rows, y0, y1);
  }
  WriteGroundRows(rows, width, std::max(gridTop, gridBottom), height, lightOnDark);
  return marks;
}

int64_t WriteSymbolMarks(Bitmap& bitmap, const BarcodeLib::BarcodeRects& marks, kest::gfx::Point origin,
                         bool lightOnDark) {
  if (const BarcodeLib::ModuleRows* modules = marks.Modules(); modules != nullptr && !bitmap.IsNull() &&
                                                               bitmap.Format() == PixelFormat::Mono1)
    return WriteModuleRows(bitmap, *modules, origin, lightOnDark);
  return WriteMarkRows(bitmap, marks.Rects(), origin, lightOnDark);
}

int64_t WriteMarkRows(Bitmap& bitmap, std::span<const Rect> rects, kest::gfx::Point origin, bool lightOnDark) {
  if (bitmap.IsNull() || (bitmap.Format() != PixelFormat::Mono1 && bitmap.Format() != PixelFormat::Rgb24)) return 0;
  const int width = bitmap.Width(), height = bitmap.Height();
  const Rows rows = RowsOf(bitmap);
  int64_t marks = 0;
  if (bitmap.Format() == PixelFormat::Mono1 &&
      WriteMonoByHeights(rows, width, height, rects, origin, lightOnDark, marks))
    return marks;
  thread_local std::vector<Span> spans;
  ClipSpans(rects, origin, width, height, spans);
  // The order within a band does not matter: its row is the union of its spans.
  const auto byTop = [](const Span& a, const Span& b) { return a.y0 < b.y0; };
  if (!std::is_sorted(spans.begin(), spans.end(), byTop)) std::sort(spans.begin(), spans.end(), byTop);
  const RowComposer composer(bitmap, lightOnDark);
  std::vector<Span> active;
  active.reserve(spans.size());
  size_t next = 0;
  for (int top = 0; top < height;) {
    std::erase_if(active, [top](const Span& s) { return s.y1 <= top; });
    for (; next < spans.size() && spans[next].y0 <= top; ++next) active.push_back(spans[next]);
    // The band of rows crossed by the same spans ends where a span starts or ends.
    int bottom = next < spans.size() ? spans[next].y0 : height;
    for (const Span& s : active) bottom = std::min(bottom, s.y1);
    marks += composer.Compose(active, rows.Row(top)) * (bottom - top);
    CopyRowDown(rows, top, bottom);
    top = bottom;
  }
  return marks;
}

}  // namespace orvane
