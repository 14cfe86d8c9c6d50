/*
 * Decodes printer command streams strictly into a grid of one byte per dot, and converts bitmaps
 * to and from that grid so both sides can be compared dot by dot. Each reader checks lengths
 * before it touches the data and stops at the first thing it does not expect. The DP reader cuts
 * the image out of the job and hands it to the PRBUF reader together with its place on the sheet.
 * Callers must test ok first, because a failed picture has an empty grid.
 */
#include "tests/support/sheet_raster_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kest::test {

namespace {

RasterPicture Failed(const std::string& why) {
  RasterPicture p;
  p.error = why;
  return p;
}

RasterPicture Blank(int width, int height) {
  RasterPicture p;
  p.width = width;
  p.height = height;
  p.black.assign(size_t(width) * height, 0);
  p.ok = true;
  return p;
}

// A band waits here until the whole stream is read, since the picture's height is not known
// before; y is the paper position at its arrival.
struct Band {
  int y;
  int bytesPerRow;
  int rows;
  std::string data;
};

// atoi skips blanks and stops at the first non-digit, so "Media Width, 800" gives 800. A missing
// key gives -1 and a key without a number 0; the caller's test for less than 1 refuses both.
int NumberAfter(const std::string& text, const std::string& key) {
  const size_t at = text.find(key);
  if (at == std::string::npos) return -1;
  return std::atoi(text.c_str() + at + key.size());
}

}  // namespace

// Works in two passes: the first walks the commands and collects bands, the second paints them. An
// empty stream gives a valid picture of 0 x 0.
RasterPicture ReadEscRaster(const std::string& s, bool feedsAdvance) {
  std::vector<Band> bands;
  int paper = 0, width = 0, reach = 0;
  size_t i = 0;
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  while (i < s.size()) {
    if (byte(i) == 0x1B && i + 1 < s.size() && byte(i + 1) == 0x40) {
      i += 2;
    } else if (byte(i) == 0x1B && i + 2 < s.size() && byte(i + 1) == 0x4A) {
      paper += byte(i + 2);
      i += 3;
    } else if (byte(i) == 0x1B && i + 2 < s.size() && (byte(i + 1) == 0x64 || byte(i + 1) == 0x72)) {
      i += 3;  // line feeds after the picture and the colour choice print no dots
    } else if (byte(i) == 0x1D && i + 7 < s.size() && byte(i + 1) == 0x76 && byte(i + 2) == 0x30) {
      if (byte(i + 3) != 0) return Failed("raster mode not 0");
      // Both counts have the low byte first: 30 00 is 48 bytes a row, or 384 dots.
      const int n = byte(i + 4) + 256 * byte(i + 5);
      const int y = byte(i + 6) + 256 * byte(i + 7);
      i += 8;
      // Must come before substr, which would quietly return a shorter band and let the painting
      // loop read past its end.
      if (i + size_t(n) * y > s.size()) return Failed("band data cut short");
      if (width != 0 && n * 8 != width) return Failed("bands of different widths");
      width = n * 8;
      bands.push_back(Band{paper, n, y, s.substr(i, size_t(n) * y)});
      i += size_t(n) * y;
      // Covers a band with too little feed after it: 24 rows at 0 followed by ESC J 10 leave paper
      // at 10 but reach at 24, so the picture is 24 high.
      reach = std::max(reach, paper + y);
      if (!feedsAdvance) paper += y;
    } else {
      char what[64];
      std::snprintf(what, sizeof what, "unknown byte %02X at %zu", byte(i), i);
      return Failed(what);
    }
  }
  RasterPicture p = Blank(width, std::max(paper, reach));
  // Only black dots are written, so overlapping bands add up as overprinting does. For x = 10 the
  // dot is in byte 1, shifted right by 5.
  for (const Band& b : bands)
    for (int r = 0; r < b.rows; ++r)
      for (int x = 0; x < width; ++x)
        if ((static_cast<uint8_t>(b.data[size_t(r) * b.bytesPerRow + x / 8]) >> (7 - x % 8)) & 1)
          p.black[size_t(b.y + r) * width + x] = 1;
  return p;
}

// On failure used stays 0; it is set only once all rows of the box are decoded.
RasterPicture ReadPrbuf(const std::string& s, size_t& used, int x, int y, int sheetWidth, int sheetHeight) {
  used = 0;
  if (s.size() < 6 || uint8_t(s[0]) != 0x40 || uint8_t(s[1]) != 0x02) return Failed("no PRBUF header");
  const int boxWidth = uint8_t(s[2]) * 256 + uint8_t(s[3]);
  const int boxHeight = uint8_t(s[4]) * 256 + uint8_t(s[5]);
  // y counts from the bottom while the grid counts from the top: on a sheet of 400, a box 100 high
  // at y = 50 starts at row 250.
  const int top = sheetHeight - y - boxHeight;
  if (x < 0 || top < 0 || x + boxWidth > sheetWidth) return Failed("box outside the sheet");
  RasterPicture p = Blank(sheetWidth, sheetHeight);
  size_t i = 6;
  int row = 0;
  std::vector<uint8_t> dots;
  while (row < boxHeight) {
    if (i >= s.size()) return Failed("rows cut short");
    int repeat = 1;
    const uint8_t first = uint8_t(s[i]);
    // Run bytes end at 127, so a larger byte here can only be a repeat count: 253 announces 3
    // equal rows.
    if (first >= 128) {
      repeat = 256 - first;
      ++i;
    }
    dots.clear();
    bool black = false;
    // A row ends only when it is full and the last run was white, so a row ending in black needs a
    // closing 0: in a box of 8, the bytes 3 5 0 are 3 white and 5 black dots. A zero run also
    // joins long ones: 127 0 73 is 200 white dots.
    for (;;) {
      if (i >= s.size()) return Failed("runs cut short");
      const int run = uint8_t(s[i++]);
      if (run > 127) return Failed("run byte above 127");
      dots.insert(dots.end(), size_t(run), black ? 1 : 0);
      if (int(dots.size()) > boxWidth) return Failed("runs wider than the box");
      if (int(dots.size()) == boxWidth && !black) break;
      black = !black;
    }
    if (repeat > 1) {
      if (i >= s.size() || uint8_t(s[i]) != 256 - repeat) return Failed("row group not closed");
      ++i;
    }
    for (int k = 0; k < repeat; ++k, ++row) {
      // Tested for each copy, because a repeat count may exceed the rows left in the box.
      if (row >= boxHeight) return Failed("more rows than the box");
      std::copy(dots.begin(), dots.end(), p.black.begin() + long(size_t(top + row) * sheetWidth + x));
    }
  }
  used = i;
  return p;
}

RasterPicture ReadDpPicture(const std::string& job) {
  const int width = NumberAfter(job, "Media Width,");
  const int height = NumberAfter(job, "Media Length,");
  if (width < 1 || height < 1) return Failed("no media size");
  const size_t at = job.find("PP");
  const size_t prbuf = job.find(":PRBUF ");
  if (at == std::string::npos || prbuf == std::string::npos) return Blank(width, height);
  int x = 0, y = 0, length = 0;
  if (std::sscanf(job.c_str() + at, "PP%d,%d:PRBUF %d\r\n", &x, &y, &length) != 3) return Failed("bad PP line");
  const size_t start = job.find("\r\n", prbuf) + 2;
  if (start + size_t(length) + 2 > job.size() || job.compare(start + length, 2, "\r\n") != 0)
    return Failed("image length does not match");
  size_t used = 0;
  RasterPicture p = ReadPrbuf(job.substr(start, size_t(length)), used, x, y, width, height);
  // A picture can decode well and still leave bytes over; that means the announced length and the
  // image disagree, so it fails.
  if (p.ok && used != size_t(length)) return Failed("image bytes left over");
  return p;
}

RasterPicture PictureOf(const kest::gfx::Bitmap& bitmap) {
  RasterPicture p = Blank(bitmap.Width(), bitmap.Height());
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const kest::gfx::Argb c = bitmap.GetPixel(x, y);
      const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
      // Integer luminance, with 500 added to round to the nearest: pure red gives 76 and turns
      // black, pure green gives 150 and stays white.
      p.black[size_t(y) * p.width + x] = (299 * r + 587 * g + 114 * b + 500) / 1000 < 128 ? 1 : 0;
    }
  return p;
}

kest::gfx::Bitmap BitmapOf(const RasterPicture& p) {
  kest::gfx::Bitmap b(p.width, p.height, kest::gfx::PixelFormat::Rgb24);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.At(x, y)) b.SetPixel(x, y, 0xFF000000u);
  return b;
}

// At 90 degrees, the top left dot of a 3 x 2 picture lands at (1, 0), the top right of the 2 x 3
// result. Angles other than 90, 180 and 270 copy the picture unchanged.
RasterPicture Turned(const RasterPicture& p, int degrees) {
  const bool quarter = degrees == 90 || degrees == 270;
  RasterPicture t = Blank(quarter ? p.height : p.width, quarter ? p.width : p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      int tx = x, ty = y;
      if (degrees == 90) tx = p.height - 1 - y, ty = x;
      if (degrees == 180) tx = p.width - 1 - x, ty = p.height - 1 - y;
      if (degrees == 270) tx = y, ty = p.width - 1 - x;
      t.black[size_t(ty) * t.width + tx] = p.black[size_t(y) * p.width + x];
    }
  return t;
}

}  // namespace kest::test
