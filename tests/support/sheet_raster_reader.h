#pragma once
// Readers of the sheet-picture printer streams, written from the command formats: each turns the
// bytes back into the grid of dots the printer would print.
//
//   ESC/POS: ESC @ (1B 40), GS v 0 m nL nH yL yH + n*y bytes (leftmost dot in the top bit),
//   ESC J n (1B 4A n) prints and feeds n dots, ESC d n (1B 64 n), ESC r n (1B 72 n).
//   PRBUF: 40 02, width and height (big-endian 16 bit), then rows of alternating white/black run
//   bytes (0..127) starting and ending white; a byte 256-w (w = 2..128) before and after a row
//   repeats it w times.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"

namespace kest::test {

struct RasterPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> black;  // width * height, row by row, 1 for a black dot
  bool ok = false;
  std::string error;

  bool At(int x, int y) const { return black[size_t(y) * width + x] != 0; }
};

// ESC/POS raster: with feedsAdvance, a band stays where it is until ESC J moves the paper (the
// ESC stream); without it, each GS v 0 band moves the paper by its own height (the bit-image stream).
// The picture is as high as the paper moved or the bands reach, whichever is more.
RasterPicture ReadEscRaster(const std::string& bytes, bool feedsAdvance);

// One PRBUF image (from its 40 02 on) placed on a sheet of width x height with its box's left edge
// at x and its lowest row y rows above the bottom; used = the bytes the image took.
RasterPicture ReadPrbuf(const std::string& bytes, size_t& used, int x, int y, int sheetWidth, int sheetHeight);

// The DP job's picture: the sheet size from the media width and length lines and the image of its
// "PP x,y:PRBUF n" command (a white sheet when the job has none).
RasterPicture ReadDpPicture(const std::string& job);

// The dots of a bitmap (black where the luminance is below 128).
RasterPicture PictureOf(const kest::gfx::Bitmap& bitmap);
// A 24-bit bitmap with the dots black on white.
kest::gfx::Bitmap BitmapOf(const RasterPicture& picture);
// The picture turned clockwise by 0, 90, 180 or 270 degrees.
RasterPicture Turned(const RasterPicture& picture, int degrees);

}  // namespace kest::test
