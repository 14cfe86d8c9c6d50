/*
 * Packs the black part of a sheet into the run-length picture that DPEncoder sends.
 * EncodePrbufRaster makes a 1-bit bitmap and lays a PrbufImage over its rows; Write then has
 * PackRows find the black box and pack it, and puts the header in front. PackRows takes the runs
 * of each distinct row from ScanRow and writes them through AppendRun.
 */
#include "label/encoders/dp/prbuf_image.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "label/encoders/route/sheet_raster.h"

namespace orvane {

namespace {

constexpr int kMaxSide = 65535;
// Run bytes stay within 0 to 127 because 128 and above mark repeated rows.
constexpr int kMaxRun = 127;
// A group of n rows is marked 256 - n, so 2 gives 254 and 128 gives 128; a larger group would fall
// among the run bytes.
constexpr int kMaxRowGroup = 128;

// A run of any length as run bytes: runs above 127 go on after an empty run of the other colour.
void AppendRun(std::string& packed, int run) {
  // A run of 300 becomes 127, 0, 127, 0, 46, and exactly 127 stays one byte. The added pairs keep
  // the colours alternating correctly.
  while (run > kMaxRun) {
    packed.push_back(char(kMaxRun));
    packed.push_back(0);
    run -= kMaxRun;
  }
  packed.push_back(char(run));
}

void AppendBigEndian16(std::string& out, int v) {
  out.push_back(char((v >> 8) & 0xFF));
  out.push_back(char(v & 0xFF));
}

}  // namespace

void PrbufImage::ScanRow(int row, int first, int last, std::vector<int>& runs) const {
  runs.clear();
  bool black = false;
  int length = 0;
  for (int column = first; column <= last; ++column) {
    const bool dot = Dot(row, column);
    if (dot != black) {
      runs.push_back(length);
      black = dot;
      length = 0;
    }
    ++length;
  }
  runs.push_back(length);
  // The closing white run makes the count odd, so the next row starts with white again. Dots 1 1 0
  // 1 give 0, 2, 1, 1, 0.
  if (black) runs.push_back(0);
}

bool PrbufImage::PackRows(std::string& packed, kest::gfx::Point& point, int& boxWidth, int& boxHeight) const {
  packed.clear();
  if (rows == nullptr || width < 1 || height < 1 || stride < 1 || width > kMaxSide || height > kMaxSide ||
      stride < (width + 7) / 8)
    return false;
  int left = width, right = -1, top = -1, bottom = -1;
  const int usedBytes = (width + 7) / 8;
  // Hides the padding bits of the last byte: width 13 gives 0xF8, and a multiple of 8 gives 0xFF.
  const uint8_t lastMask = uint8_t(0xFF << ((8 - width % 8) % 8));
  for (int r = 0; r < height; ++r) {
    const uint8_t* row = rows + size_t(r) * stride;
    const auto used = [&](int i) { return uint8_t(i == usedBytes - 1 ? row[i] & lastMask : row[i]); };
    int firstByte = 0;
    while (firstByte < usedBytes && used(firstByte) == 0) ++firstByte;
    if (firstByte == usedBytes) continue;
    // Needs no lower limit, as the row is known to hold a black dot.
    int lastByte = usedBytes - 1;
    while (used(lastByte) == 0) --lastByte;
    left = std::min(left, firstByte * 8 + std::countl_zero(used(firstByte)));
    right = std::max(right, lastByte * 8 + 7 - std::countr_zero(used(lastByte)));
    if (top < 0) top = r;
    bottom = r;
  }
  if (top < 0) return false;

  std::vector<int> runs;
  for (int v = top; v <= bottom;) {
    const uint8_t* row = rows + size_t(v) * stride;
    int group = 1;
    // The group cannot pass bottom: a copy of a black row is black itself, and a blank row stops
    // at the next black one.
    while (group < kMaxRowGroup && v + group < height && std::memcmp(row, row + size_t(group) * stride, stride) == 0)
      ++group;
    ScanRow(v, left, right, runs);
    if (group > 1) packed.push_back(char(256 - group));
    for (int run : runs) AppendRun(packed, run);
    if (group > 1) packed.push_back(char(256 - group));
    v += group;
  }
  // The y value counts from the lower edge: with height 100 and lowest black row 89 it is 10.
  point = kest::gfx::Point{left, height - 1 - bottom};
  boxWidth = right - left + 1;
  boxHeight = bottom - top + 1;
  return true;
}

bool PrbufImage::Write(std::string& out, kest::gfx::Point& point) const {
  std::string packed;
  int boxWidth = 0, boxHeight = 0;
  if (!PackRows(packed, point, boxWidth, boxHeight)) return false;
  out.push_back(0x40);
  out.push_back(0x02);
  AppendBigEndian16(out, boxWidth);
  AppendBigEndian16(out, boxHeight);
  out.append(packed);
  return true;
}

bool EncodePrbufRaster(kest::gfx::Bitmap sheet, int32_t pageRotation, std::string& out, kest::gfx::Point& point) {
  const kest::gfx::Bitmap mono = SheetMonoBitmap(std::move(sheet), pageRotation);
  if (mono.IsNull()) return false;
  // The image borrows the rows of mono, which must stay alive until Write returns.
  const PrbufImage image{mono.Row(0), mono.Width(), mono.Height(), mono.Stride()};
  return image.Write(out, point);
}

}  // namespace orvane
