/*
 * Takes a printer command stream apart so that tests can compare dots instead of bytes.
 * ParseCommands walks the stream once: ordinary commands are cut at CR LF, while a graphic has its
 * numeric fields read by ReadFields and its payload taken by computed length, then turned into
 * dots by ReadRows. Parsing stops at the first broken item and returns what was gathered so far
 * with ok still false. ComposeSheet lays the placed graphics onto one sheet, and BlackArea crops a
 * grid to its ink so pictures can be compared apart from their position.
 */
#include "tests/encoders/command_graphics.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace encoders_test {

namespace {

// Reads count integers separated by sep from text at i; i ends after the last separator.
bool ReadFields(const std::string& text, size_t& i, char sep, int count, int* out) {
  for (int k = 0; k < count; ++k) {
    while (sep == ' ' && i < text.size() && text[i] == ' ') ++i;
    // from_chars skips no blanks itself, so padding is accepted just where the separator is a
    // space; "12, 34" fails with a comma.
    const char* begin = text.data() + i;
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), out[k]);
    // The last number needs its separator too. The test for the end of the text must come before
    // *end is read.
    if (ec != std::errc() || end == begin || end == text.data() + text.size() || *end != sep) return false;
    i = size_t(end - text.data()) + 1;
  }
  return true;
}

// A tail shorter than the prefix compares unequal, but at must not exceed the text's size or
// compare throws.
bool StartsWith(const std::string& text, size_t at, const char* prefix) {
  return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

}  // namespace

ParsedCommands ParseCommands(const std::string& c, GraphicCommand kind) {
  ParsedCommands parsed;
  size_t i = 0;
  while (i < c.size()) {
    const bool graphic = (kind == GraphicCommand::kPpleGw && StartsWith(c, i, "GW")) ||
                         (kind == GraphicCommand::kTsplBitmap && StartsWith(c, i, "BITMAP ")) ||
                         (kind == GraphicCommand::kCpclEg && StartsWith(c, i, "EG "));
    if (!graphic) {
      const size_t end = c.find("\r\n", i);
      // A last line without CR LF is dropped and leaves ok false.
      if (end == std::string::npos) return parsed;
      parsed.lines.push_back(c.substr(i, end - i));
      i = end + 2;
      continue;
    }
    PlacedGraphic g;
    int bytesPerRow = 0, rows = 0;
    std::vector<uint8_t> payload;
    if (kind == GraphicCommand::kCpclEg) {
      i += 3;
      int f[4];
      if (!ReadFields(c, i, ' ', 4, f)) return parsed;
      bytesPerRow = f[0], rows = f[1], g.x = f[2], g.y = f[3];
      // Two hex digits per byte: 2 bytes per row and 8 rows take 32 characters.
      const size_t hexLength = size_t(bytesPerRow) * rows * 2;
      // The 2 is for the closing CR LF. substr would quietly shorten a cut-off payload, so the
      // length is checked before it is taken.
      if (i + hexLength + 2 > c.size()) return parsed;
      payload = HexToBytes(c.substr(i, hexLength));
      i += hexLength;
    } else {
      i += kind == GraphicCommand::kPpleGw ? 2 : 7;
      int f[5];
      // PPLE has no mode field, so f[4] stays unset for it and may be read just for TSPL.
      if (!ReadFields(c, i, ',', kind == GraphicCommand::kPpleGw ? 4 : 5, f)) return parsed;
      g.x = f[0], g.y = f[1], bytesPerRow = f[2], rows = f[3];
      // The graphics are ORed onto the label (mode 1), as ComposeSheet composes them.
      if (kind == GraphicCommand::kTsplBitmap && f[4] != 1) return parsed;
      // Raw rows can contain the bytes of a CR LF, so the payload's end comes from the field
      // values and not from a search.
      const size_t length = size_t(bytesPerRow) * rows;
      if (i + length + 2 > c.size()) return parsed;
      payload.assign(c.begin() + long(i), c.begin() + long(i + length));
      i += length;
    }
    if (!StartsWith(c, i, "\r\n")) return parsed;
    i += 2;
    // The last argument is true for CPCL, where a set bit is black; the other two use a clear bit.
    g.dots = ReadRows(payload, bytesPerRow, rows, kind == GraphicCommand::kCpclEg);
    if (!g.dots.ok) return parsed;
    parsed.graphics.push_back(std::move(g));
  }
  parsed.ok = true;
  return parsed;
}

Dots ComposeSheet(const std::vector<PlacedGraphic>& graphics, int width, int height) {
  Dots sheet;
  sheet.width = width;
  sheet.height = height;
  sheet.ok = true;
  sheet.dots.assign(size_t(height), std::vector<bool>(size_t(width), false));
  for (const PlacedGraphic& g : graphics)
    for (int y = 0; y < g.dots.height; ++y)
      for (int x = 0; x < g.dots.width; ++x) {
        const int sx = g.x + x, sy = g.y + y;
        // White dots are skipped, so a later graphic never erases an earlier one. Positions may be
        // negative or run past the sheet.
        if (g.dots.dots[y][x] && sx >= 0 && sy >= 0 && sx < width && sy < height) sheet.dots[sy][sx] = true;
      }
  return sheet;
}

Dots BlackArea(const Dots& d, int& left, int& top) {
  int right = -1, bottom = -1;
  left = d.width;
  top = d.height;
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x)
      if (d.dots[y][x]) {
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
      }
  Dots area;
  // right stays -1 when there is no ink; left and top then hold the grid's width and height. With
  // ink at (3, 5) and (6, 5) the box is 4 by 1 at (3, 5).
  if (right < 0) return area;
  area.width = right - left + 1;
  area.height = bottom - top + 1;
  area.ok = true;
  area.dots.assign(size_t(area.height), std::vector<bool>(size_t(area.width), false));
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x) area.dots[y][x] = d.dots[top + y][left + x];
  return area;
}

}  // namespace encoders_test
