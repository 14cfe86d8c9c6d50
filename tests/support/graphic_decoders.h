#pragma once
// Independent readers of the graphic formats the encoders write: each gives back a grid of dots.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "tests/support/sheet_raster_reader.h"

namespace encoders_test {

// dots[y][x]: true for a black dot.
struct Dots {
  int width = 0;
  int height = 0;
  std::vector<std::vector<bool>> dots;
  bool ok = false;
};

// The number of black dots.
int BlackDots(const Dots& d);

// Black where the luminance is below 128.
Dots DotsOf(const kest::gfx::Bitmap& bitmap);
// The dots of a label a job reader printed.
Dots DotsOf(const kest::test::RasterPicture& picture);

// "~DGR:name,total,stride,<compressed hex>" (text may continue after the data with '^'); the width is
// stride * 8.
Dots ReadZplDownload(const std::string& text, std::string* name = nullptr);
// PCX with black = clear bit; width and height from the header.
Dots ReadPcx(const std::vector<uint8_t>& bytes);
// IPL packed raster; x and y from the start codes, height = y + padded height - y given.
Dots ReadIplRaster(const std::vector<uint8_t>& bytes, int y, int& x);
// Rows of bytesPerRow bytes, raw or as hexadecimal; blackIsOne gives the polarity.
Dots ReadRows(const std::vector<uint8_t>& rows, int bytesPerRow, int height, bool blackIsOne);
std::vector<uint8_t> HexToBytes(const std::string& hex);

// True when the decoded dots hold the source's dots in their top-left corner and nothing else black.
bool SameDots(const Dots& source, const Dots& decoded);

// A bitmap of width x height with the dots drawn black on white.
kest::gfx::Bitmap BitmapOf(const Dots& dots);

}  // namespace encoders_test
