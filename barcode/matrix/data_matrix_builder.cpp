#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "barcode/matrix/matrix_builders.h"
#include "barcode/matrix/module_layout.h"
#include "common/text/text_convert.h"

extern "C" {
#include <iec16022ecc200.h>
}

namespace BarcodeLib {

namespace {

struct FreeGrid {
  void operator()(unsigned char* grid) const { std::free(grid); }
};

// The library frees and rebuilds process-wide error-correction tables on every call: one call at
// a time, whatever thread makes it.
std::unique_ptr<unsigned char, FreeGrid> EncodeEcc200(int& width, int& height, std::string& bytes,
                                                      std::vector<char>& encoding) {
  static std::mutex libraryLock;
  std::lock_guard<std::mutex> hold(libraryLock);
  char* encodingPtr = encoding.data();
  return std::unique_ptr<unsigned char, FreeGrid>(
      iec16022ecc200(&width, &height, &encodingPtr, static_cast<int>(bytes.size()),
                     reinterpret_cast<unsigned char*>(bytes.data()), nullptr, nullptr, nullptr));
}

}  // namespace

bool BuildDataMatrixPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                         const std::u16string& displayText, int32_t moduleWidth, int32_t moduleHeight,
                         uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                         float fontSize, const BarcodeFont& font) {
  std::string bytes;
  WideToUtf8(value, bytes);
  // More bytes than the largest symbol holds are refused before the library sees them.
  if (bytes.empty() || bytes.size() > MAXBARCODE) return false;
  // ASCII encodation for every byte.
  std::vector<char> encoding(bytes.size() + 1, 'A');
  encoding.back() = '\0';
  int width = 0, height = 0;
  const std::unique_ptr<unsigned char, FreeGrid> modules = EncodeEcc200(width, height, bytes, encoding);
  if (modules == nullptr) return false;
  const ModuleGrid grid(width, height, moduleWidth, moduleHeight);
  if (!grid.Fits()) return false;
  grid.Begin(path);
  // Row 0 of the library's grid is the bottom row of the symbol.
  for (int r = 0; r < height; ++r) {
    const unsigned char* row = modules.get() + static_cast<size_t>(r) * width;
    for (int c = 0; c < width;) {
      int end = c;
      while (end < width && row[end] != 0) ++end;
      if (end > c) grid.AddDarkRun(path, c, height - 1 - r, end - c);
      c = end + 1;
    }
  }
  grid.Finish(path, targetSize,
              {value, displayText, textPosition, textAlignment, textOffsetX, textOffsetY, fontSize, font});
  return true;
}

}  // namespace BarcodeLib
