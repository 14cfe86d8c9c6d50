/*
 * Turns a bitmap into IPL raster bytes. Rows are thresholded into a grid of dots, which is then
 * read column by column so that RasterLinePacker codes each column as one line.
 */
#include "label/encoders/graphics/ipl_graphic.h"

#include "label/encoders/graphics/raster_line_packer.h"
#include "label/picture/picture_threshold.h"

namespace orvane {

bool WriteIplGraphic(kest::gfx::Bitmap bitmap, std::vector<uint8_t>& bytes, int x, int y) {
  if (bitmap.IsNull() || x < 0 || y < 0) return false;
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  // A height of 13 is padded to 16; the 3 extra rows are white and come first in each line.
  const int padded = (height + 7) / 8 * 8;
  if (x > RasterLinePacker::kMaxCount || padded > RasterLinePacker::kMaxCount - y) return false;

  const int threshold = ComputeAutoThreshold(bitmap);
  std::vector<std::vector<uint8_t>> dark(static_cast<size_t>(height));
  for (int row = 0; row < height; ++row) {
    ReadLuminanceRow(bitmap, row, dark[row]);
    for (uint8_t& l : dark[row]) l = l < threshold ? 1 : 0;
  }

  RasterLinePacker packer;
  packer.PutByte(0x21);
  packer.PutCount(x);
  packer.PutCount(y + padded);
  packer.PutByte(0x22);
  std::vector<uint8_t> line(static_cast<size_t>(padded));
  for (int column = 0; column < width; ++column) {
    for (int k = 0; k < padded; ++k) {
      const int row = padded - 1 - k;
      line[k] = row < height ? dark[row][column] : 0;
    }
    packer.AddLine(line.data(), padded);
  }
  // The packer holds repeats back until a different line arrives, so those of the last column must
  // be written here.
  if (packer.repeatCount > 0) packer.FlushRepeat(packer.repeatCount);
  bytes = std::move(packer.output);
  return true;
}

}  // namespace orvane
