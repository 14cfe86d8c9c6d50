#include "barcode/linear/bar_layout.h"

#include <algorithm>
#include <cmath>

#include "barcode/path/module_rows.h"
#include "barcode/text/barcode_text.h"

namespace BarcodeLib {

namespace {

// The bars of a POSTNET pattern as a grid of 2n - 1 x 9 modules: a bar every other column, tall ones
// dark in all rows, short ones in the bottom four.
void AddPostnetModules(BarcodePath& path, const std::u16string& pattern, int32_t moduleWidth) {
  const auto columns = static_cast<int32_t>(2 * pattern.size() - 1);
  const size_t rowBytes = (static_cast<size_t>(columns) + 7) / 8;
  thread_local std::vector<uint8_t> bits;
  bits.assign(9 * rowBytes, 0);
  uint8_t* const top = bits.data();
  uint8_t* const bottom = bits.data() + 5 * rowBytes;
  // Four bars a byte.
  const size_t n = pattern.size();
  const auto pack = [&pattern, top, bottom](size_t byte, size_t count) {
    unsigned tall = 0, every = 0;
    for (size_t k = 0; k < count; ++k) {
      const unsigned bit = 0x80u >> (2 * k);
      every |= bit;
      if (pattern[4 * byte + k] == u'1') tall |= bit;
    }
    top[byte] = static_cast<uint8_t>(tall);
    bottom[byte] = static_cast<uint8_t>(every);
  };
  for (size_t byte = 0; byte < n / 4; ++byte) pack(byte, 4);
  if (n % 4 != 0) pack(n / 4, n % 4);
  for (int row = 1; row < 9; ++row)
    if (row != 5) std::copy_n(row < 5 ? top : bottom, rowBytes, bits.data() + static_cast<size_t>(row) * rowBytes);
  path.AddModules({bits.data(), rowBytes, columns, 9, false}, moduleWidth, moduleWidth);
}

// The bars of a 1D symbol as one row of pixel bits, for a path that keeps module grids: the 1-bit raster
// copies the row a byte at a time in place of writing each bar.
class BarRow {
 public:
  explicit BarRow(int32_t width) : width_(width) { Bits().assign((static_cast<size_t>(width) + 7) / 8, 0); }
  void Add(int32_t x, int32_t barWidth) { SetRowBits(Bits().data(), x, x + barWidth, true); }
  // The row as a grid of one module row barHeight pixels tall.
  void AddTo(BarcodePath& path, int32_t barHeight) const {
    path.AddModules({Bits().data(), Bits().size(), width_, 1, false}, 1, barHeight);
  }

 private:
  static std::vector<uint8_t>& Bits() {
    thread_local std::vector<uint8_t> bits;
    return bits;
  }
  int32_t width_;
};

// The modules of pattern ('1' dark) as a grid of one module row barHeight pixels tall, for a path that
// keeps module grids; false, nothing added, when no module is dark.
bool AddModuleRow(BarcodePath& path, const std::u16string& pattern, int32_t moduleWidth, int32_t barHeight) {
  thread_local std::vector<uint8_t> bits;
  const size_t n = pattern.size(), whole = n / 8;
  bits.resize((n + 7) / 8);
  const char16_t* const modules = pattern.data();
  unsigned dark = 0;
  const auto pack = [modules](size_t from, size_t count) {
    unsigned byte = 0;
    for (size_t k = 0; k < count; ++k) byte = (byte << 1) | unsigned(modules[from + k] == u'1');
    return byte << (8 - count);
  };
  for (size_t b = 0; b < whole; ++b) {
    const unsigned byte = pack(8 * b, 8);
    bits[b] = static_cast<uint8_t>(byte);
    dark |= byte;
  }
  if (whole < bits.size()) {
    const unsigned byte = pack(8 * whole, n - 8 * whole);
    bits[whole] = static_cast<uint8_t>(byte);
    dark |= byte;
  }
  if (dark == 0) return false;
  path.AddModules({bits.data(), bits.size(), static_cast<int32_t>(pattern.size()), 1, false}, moduleWidth, barHeight);
  return true;
}

}  // namespace

void FinishSymbolLayout(const std::vector<int>& segments, int32_t moduleCount, BarcodePath& path,
                        const TargetSize* targetSize, const std::u16string& text, uint8_t textPosition,
                        uint8_t textAlignment, float textOffsetX, float textOffsetY, float fontSize,
                        const BarcodeFont& font, bool noWrap) {
  path.bounds = {0, 0, static_cast<float>(path.width), static_cast<float>(path.height)};
  FitBarcodePath(path, targetSize);
  if (ShowsTextLine(textPosition))
    AddBarcodeText(segments, moduleCount, path, text, textPosition, textAlignment, textOffsetX, textOffsetY,
                   fontSize, font, noWrap);
}

bool IsSymbolExtent(int64_t value) { return value >= 0 && value <= kMaxSymbolExtent; }

bool AddModuleBars(const std::vector<int>& segments, BarcodePath& path, const TargetSize* targetSize,
                   const std::u16string& text, const std::u16string& pattern, int32_t moduleWidth,
                   int32_t barHeight, uint8_t textPosition, uint8_t textAlignment, float textOffsetX,
                   float textOffsetY, float fontSize, const BarcodeFont& font) {
  const auto n = static_cast<int32_t>(pattern.size());
  if (!IsSymbolExtent(moduleWidth) || !IsSymbolExtent(int64_t(moduleWidth) * n) || !IsSymbolExtent(barHeight))
    return false;
  path.Reset();
  path.width = moduleWidth * n;
  path.height = barHeight;
  // One row of modules holds what the runs would (a symbol without a dark module has no bars at all).
  const bool asRow = path.width > 0 && barHeight > 0 && path.KeepsModules();
  if (!asRow || !AddModuleRow(path, pattern, moduleWidth, barHeight)) {
    for (int32_t i = 0; i < n;) {
      int32_t end = i;
      while (end < n && pattern[static_cast<size_t>(end)] == u'1') ++end;
      if (end > i) path.AddBarRun({i * moduleWidth, 0, moduleWidth, barHeight}, end - i);
      i = end + 1;
    }
  }
  FinishSymbolLayout(segments, n, path, targetSize, text, textPosition, textAlignment, textOffsetX, textOffsetY,
                     fontSize, font, true);
  return true;
}

bool AddWideNarrowBars(const std::vector<int>& segments, BarcodePath& path, const TargetSize* targetSize,
                       const std::u16string& text, const std::u16string& pattern, int32_t moduleWidth,
                       int32_t barHeight, float wideRatio, uint8_t textPosition, uint8_t textAlignment,
                       float textOffsetX, float textOffsetY, float fontSize, const BarcodeFont& font) {
  const float wideExact = static_cast<float>(moduleWidth) * wideRatio;
  if (!IsSymbolExtent(moduleWidth) || !IsSymbolExtent(barHeight) || !(wideExact >= 0.0f) ||
      wideExact > static_cast<float>(kMaxSymbolExtent))
    return false;
  const auto wide = static_cast<int32_t>(std::lround(wideExact));
  const int64_t wideCount = std::count(pattern.begin(), pattern.end(), u'1');
  const int64_t symbolWidth = wideCount * wide + (int64_t(pattern.size()) - wideCount) * moduleWidth;
  if (!IsSymbolExtent(symbolWidth)) return false;
  path.Reset();
  const bool asRow = symbolWidth > 0 && barHeight > 0 && path.KeepsModules();
  BarRow row(asRow ? static_cast<int32_t>(symbolWidth) : 0);
  int32_t x = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const int32_t elementWidth = pattern[i] == u'1' ? wide : moduleWidth;
    if (i % 2 == 0) {
      if (asRow)
        row.Add(x, elementWidth);
      else
        path.AddBar({x, 0, elementWidth, barHeight});
    }
    x += elementWidth;
  }
  if (asRow) row.AddTo(path, barHeight);
  path.width = x;
  path.height = barHeight;
  FinishSymbolLayout(segments, static_cast<int32_t>(pattern.size()), path, targetSize, text, textPosition,
                     textAlignment, textOffsetX, textOffsetY, fontSize, font, true);
  return true;
}

bool AddPostnetBars(const std::vector<int>& segments, BarcodePath& path, const TargetSize* targetSize,
                    const std::u16string& text, const std::u16string& pattern, int32_t moduleWidth,
                    uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                    float fontSize, const BarcodeFont& font) {
  const auto n = static_cast<int32_t>(pattern.size());
  if (!IsSymbolExtent(int64_t(moduleWidth) * 9) || !IsSymbolExtent(int64_t(moduleWidth) * (2 * int64_t(n) - 1)))
    return false;
  path.Reset();
  path.width = moduleWidth * (2 * n - 1);
  path.height = 9 * moduleWidth;
  // As a grid of 9 module rows the bars are written into 1-bit rows a byte of modules at a time.
  if (n > 0 && moduleWidth >= 1 && moduleWidth <= kMaxSpreadModuleWidth && path.KeepsModules()) {
    AddPostnetModules(path, pattern, moduleWidth);
  } else {
    for (int32_t i = 0; i < n; ++i) {
      const int32_t x = 2 * moduleWidth * i;
      if (pattern[static_cast<size_t>(i)] == u'1')
        path.AddBar({x, 0, moduleWidth, 9 * moduleWidth});
      else
        path.AddBar({x, 5 * moduleWidth, moduleWidth, 4 * moduleWidth});
    }
  }
  FinishSymbolLayout(segments, n, path, targetSize, text, textPosition, textAlignment, textOffsetX, textOffsetY,
                     fontSize, font, true);
  return true;
}

}  // namespace BarcodeLib
