#pragma once
// The PRBUF picture of Direct Protocol: the black bounding box of a 1-bit picture, row by row as
// alternating white and black run lengths, with runs of equal rows written once.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orvane {

struct PrbufImage {
  // Rows of `stride` bytes one after the other, leftmost dot in the most significant bit, black = 1.
  const uint8_t* rows = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;

  // Appends 40 02, the box width and height (big-endian) and the packed rows. False, nothing
  // appended, when nothing is black or the picture is empty or larger than 65535 dots a side.
  bool Write(std::string& out, kest::gfx::Point& point) const;

  // The packed rows of the black bounding box; point: its left edge and the distance of its lowest
  // row from the bottom; boxWidth and boxHeight: its size.
  bool PackRows(std::string& packed, kest::gfx::Point& point, int& boxWidth, int& boxHeight) const;

  // The alternating run lengths of row between the columns first and last (inclusive), white first
  // and last (either may be 0).
  void ScanRow(int row, int first, int last, std::vector<int>& runs) const;

 private:
  bool Dot(int row, int column) const { return (rows[size_t(row) * stride + column / 8] >> (7 - column % 8)) & 1; }
};

// Appends the PRBUF image of the sheet's black bounding box; point receives the box's left edge
// and the distance of its lowest row from the bottom of the sheet. False, nothing appended, for an
// unreadable or all-white sheet or one wider or higher than 65535 dots.
bool EncodePrbufRaster(kest::gfx::Bitmap sheet, int32_t pageRotation, std::string& out, kest::gfx::Point& point);

}  // namespace orvane
