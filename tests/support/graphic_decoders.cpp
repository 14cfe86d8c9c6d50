/*
 * Decodes ZPL download graphics, PCX files and IPL rasters back into grids of black dots, so that
 * an encoder's output can be compared with its source picture. The ZPL and PCX readers unpack
 * their data into plain rows of bytes and hand them to ReadRows, while the IPL reader collects
 * columns and turns them into rows itself. Input that a reader rejects comes back as a Dots whose
 * ok is false, and SameDots counts that as a mismatch.
 */
#include "tests/support/graphic_decoders.h"

#include <cstdlib>

#include "platform/gfx/geometry.h"

namespace encoders_test {

namespace {

// An all-white grid marked ok, for readers to fill once their checks have passed; a default Dots
// stays not ok.
Dots Empty(int width, int height) {
  Dots d;
  d.width = width;
  d.height = height;
  d.dots.assign(static_cast<size_t>(height), std::vector<bool>(static_cast<size_t>(width), false));
  d.ok = true;
  return d;
}

// Takes upper-case digits only, because lower-case letters from g on are repeat counts in the ZPL
// data; a to f give -1 and are rejected.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// G to Y stand for 1 to 19 and g to z for 20 to 400 in steps of 20; 0 means the character is no
// repeat count.
int RepeatValue(char c) {
  if (c >= 'G' && c <= 'Y') return c - 'G' + 1;
  if (c >= 'g' && c <= 'z') return (c - 'g' + 1) * 20;
  return 0;
}

// Reads a count of one or two bytes and moves i past it. With the high bit set, one byte is
// enough: 0x85 is 5. Otherwise the first byte counts 128s: 0x41 0x85 is 1 * 128 + 5 = 133. Returns
// -1, with i unmoved, when the bytes run out.
int ReadCount(const std::vector<uint8_t>& b, size_t& i) {
  if (i >= b.size()) return -1;
  if (b[i] >= 0x80) return b[i++] - 0x80;
  if (i + 1 >= b.size()) return -1;
  const int v = (b[i] - 0x40) * 128 + (b[i + 1] - 0x80);
  i += 2;
  return v;
}

}  // namespace

int BlackDots(const Dots& d) {
  int n = 0;
  for (const auto& row : d.dots)
    for (bool dot : row) n += dot ? 1 : 0;
  return n;
}

Dots DotsOf(const kest::gfx::Bitmap& bitmap) {
  Dots d = Empty(bitmap.Width(), bitmap.Height());
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) d.dots[y][x] = kest::gfx::Luminance(bitmap.GetPixel(x, y)) < 128;
  return d;
}

Dots DotsOf(const kest::test::RasterPicture& picture) {
  Dots d = Empty(picture.width, picture.height);
  d.ok = picture.ok;
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) d.dots[y][x] = picture.At(x, y);
  return d;
}

// The digits must be checked beforehand, as ReadZplDownload does; an odd last digit is dropped.
std::vector<uint8_t> HexToBytes(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(uint8_t(HexValue(hex[i]) * 16 + HexValue(hex[i + 1])));
  return out;
}

Dots ReadZplDownload(const std::string& text, std::string* name) {
  Dots bad;
  if (text.rfind("~DGR:", 0) != 0) return bad;
  const size_t c1 = text.find(',', 5);
  const size_t c2 = text.find(',', c1 + 1);
  const size_t c3 = text.find(',', c2 + 1);
  if (c3 == std::string::npos) return bad;
  if (name != nullptr) *name = text.substr(5, c1 - 5);
  const int total = std::atoi(text.substr(c1 + 1, c2 - c1 - 1).c_str());
  const int stride = std::atoi(text.substr(c2 + 1, c3 - c2 - 1).c_str());
  std::string hex;
  int repeat = 0;
  for (size_t i = c3 + 1; i < text.size() && text[i] != '^' && text[i] != '~'; ++i) {
    const int r = RepeatValue(text[i]);
    if (r > 0) {
      // Counts in a row add up before they apply to the next digit: "gHF" is 20 + 2 = 22 times F.
      // A digit without a count stands once.
      repeat += r;
      continue;
    }
    if (HexValue(text[i]) < 0) return bad;
    hex.append(static_cast<size_t>(repeat > 0 ? repeat : 1), text[i]);
    repeat = 0;
  }
  // total counts bytes, hence two digits for each. The stride test also guards the division below;
  // a total that is no multiple of the stride then fails the size check in ReadRows.
  if (stride <= 0 || hex.size() != size_t(total) * 2) return bad;
  const std::vector<uint8_t> bytes = HexToBytes(hex);
  return ReadRows(bytes, stride, total / stride, true);
}

Dots ReadRows(const std::vector<uint8_t>& rows, int bytesPerRow, int height, bool blackIsOne) {
  // The exact size match keeps the indexing below inside rows.
  if (bytesPerRow <= 0 || rows.size() != size_t(bytesPerRow) * height) return {};
  Dots d = Empty(bytesPerRow * 8, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < d.width; ++x) {
      // The highest bit is the leftmost dot: x = 10 is in byte 1 under the mask 0x80 >> 2 = 0x20.
      const bool bit = (rows[size_t(y) * bytesPerRow + x / 8] & (0x80 >> (x % 8))) != 0;
      d.dots[y][x] = bit == blackIsOne;
    }
  return d;
}

Dots ReadPcx(const std::vector<uint8_t>& b) {
  if (b.size() < 128 || b[0] != 0x0A || b[3] != 1) return {};
  // The header stores the last column and row, low byte first, so the size is one more: 0x1F 0x03
  // is 799, a width of 800.
  const int width = (b[8] | b[9] << 8) + 1;
  const int height = (b[10] | b[11] << 8) + 1;
  const int stride = b[66] | b[67] << 8;
  std::vector<uint8_t> rows;
  size_t i = 128;
  while (i < b.size()) {
    // With both top bits set, the low six bits are a run length for the next byte: 0xC5 0xFF gives
    // five bytes of 0xFF. Other bytes stand for themselves.
    if (b[i] >= 0xC0) {
      if (i + 1 >= b.size()) return {};
      rows.insert(rows.end(), b[i] - 0xC0, b[i + 1]);
      i += 2;
    } else {
      rows.push_back(b[i++]);
    }
  }
  Dots all = ReadRows(rows, stride, height, false);
  if (!all.ok) return {};
  // Rows are whole bytes and can be wider than the picture; copying width dots leaves the padding
  // out.
  Dots d = Empty(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) d.dots[y][x] = all.dots[y][x];
  return d;
}

Dots ReadIplRaster(const std::vector<uint8_t>& b, int y, int& x) {
  size_t i = 0;
  if (b.empty() || b[i++] != 0x21) return {};
  x = ReadCount(b, i);
  // The second count is the start row plus the padded height, so y has to come off to give the
  // column length.
  const int padded = ReadCount(b, i) - y;
  if (padded <= 0 || i >= b.size() || b[i++] != 0x22) return {};
  std::vector<std::vector<bool>> columns;
  while (i < b.size()) {
    std::vector<bool> line(static_cast<size_t>(padded), false);
    const uint8_t code = b[i++];
    // Repeats the previous column n more times. This code has no closing 0x22: one that follows it
    // is read as a white column of its own.
    if (code == 0x24) {
      const int n = ReadCount(b, i);
      if (columns.empty() || n < 0) return {};
      for (int k = 0; k < n; ++k) columns.push_back(columns.back());
      continue;
    }
    if (code == 0x25) {
      const int black = ReadCount(b, i);
      for (int k = 0; k < black && k < padded; ++k) line[k] = true;
    } else if (code == 0x26) {
      const int white = ReadCount(b, i);
      const int black = ReadCount(b, i);
      for (int k = white; k < white + black && k < padded; ++k) line[k] = true;
    } else if (code == 0x27) {
      for (int k = 0; k < padded; k += 7) {
        const uint8_t bits = b[i++] - 0x80;
        // Each byte carries seven dots, lowest bit first: 0x85 less 0x80 is binary 101, which sets
        // dots 0 and 2 of its group.
        for (int j = 0; j < 7 && k + j < padded; ++j) line[k + j] = (bits >> j) & 1;
      }
    } else if (code != 0x22) {
      return {};
    }
    // A bare 0x22 is both a white column and its own end, so no second one is expected.
    if (code != 0x22) {
      if (i >= b.size() || b[i++] != 0x22) return {};
    }
    columns.push_back(line);
  }
  Dots d = Empty(static_cast<int>(columns.size()), padded);
  // Columns run from the bottom up, so dot 0 of a column lands in the last row.
  for (int c = 0; c < d.width; ++c)
    for (int k = 0; k < padded; ++k) d.dots[padded - 1 - k][c] = columns[c][k];
  return d;
}

bool SameDots(const Dots& source, const Dots& decoded) {
  if (!source.ok || !decoded.ok || decoded.width < source.width || decoded.height < source.height) return false;
  for (int y = 0; y < decoded.height; ++y)
    for (int x = 0; x < decoded.width; ++x) {
      // Beyond the source's edges white is expected, so padding may enlarge the decoded grid but
      // must not hold a black dot.
      const bool expected = y < source.height && x < source.width && source.dots[y][x];
      if (decoded.dots[y][x] != expected) return false;
    }
  return true;
}

kest::gfx::Bitmap BitmapOf(const Dots& d) {
  kest::gfx::Bitmap b(d.width, d.height, kest::gfx::PixelFormat::Rgb24);
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x)
      if (d.dots[y][x]) b.SetPixel(x, y, kest::gfx::kOpaqueBlack);
  return b;
}

}  // namespace encoders_test
