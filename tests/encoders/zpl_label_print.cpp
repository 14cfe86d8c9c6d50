/*
 * Replays a ZPL job on a grid of dots and measures the result against a drawing. PrintZpl walks
 * the text, keeps the latest ~DGR download, and at each ^FO lists a placement and paints boxes,
 * bars or the recalled graphic. TurnedSheet brings the expected bitmap into the same orientation.
 * The remaining functions then compare two grids by unmatched dots, by amount of ink and by
 * bounds, with no state kept between calls.
 */
#include "tests/encoders/zpl_label_print.h"

#include <algorithm>
#include <cstdio>

#include "platform/gfx/bitmap_ops.h"

namespace encoders_test {

namespace {

// Fills columns x0 to x1 - 1 and rows y0 to y1 - 1, clipped to the label, so callers may pass
// areas that run over an edge.
void Paint(Dots& label, int x0, int y0, int x1, int y1) {
  for (int y = std::max(y0, 0); y < std::min(y1, label.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, label.width); ++x) label.dots[y][x] = true;
}

}  // namespace

PrintedLabel PrintZpl(const std::string& zpl, int width, int height) {
  PrintedLabel out;
  out.dots.width = width;
  out.dots.height = height;
  out.dots.dots.assign(height, std::vector<bool>(width, false));
  out.dots.ok = true;
  Dots graphic;
  for (size_t at = 0; at < zpl.size();) {
    if (zpl.compare(at, 5, "~DGR:") == 0) {
      // The download's data ends at the next caret. A later download replaces this one, so a
      // recall prints the graphic sent last before it.
      graphic = ReadZplDownload(zpl.substr(at, zpl.find('^', at) - at));
      out.ok = out.ok && graphic.ok;
      at += 5;
      continue;
    }
    if (zpl.compare(at, 3, "^FO") != 0) {
      ++at;
      continue;
    }
    int x = 0, y = 0, consumed = 0;
    // %n does not count towards the result, so 2 means both coordinates were read.
    if (std::sscanf(zpl.c_str() + at, "^FO%d,%d%n", &x, &y, &consumed) != 2) {
      out.ok = false;
      ++at;
      continue;
    }
    const char* command = zpl.c_str() + at + consumed;
    int w = 0, h = 0, t = 1;
    if (std::sscanf(command, "^GB%d,%d,%d", &w, &h, &t) == 3) {
      // A side shorter than the thickness grows to it: ^GB100,0,3 is a bar of 100 x 3 dots, whose
      // four painted sides overlap into a solid strip.
      w = std::max(w, t);
      h = std::max(h, t);
      out.placements.push_back({{x, y, w, h}, "GB"});
      Paint(out.dots, x, y, x + w, y + t);
      Paint(out.dots, x, y + h - t, x + w, y + h);
      Paint(out.dots, x, y, x + t, y + h);
      Paint(out.dots, x + w - t, y, x + w, y + h);
    } else if (std::sscanf(command, "^GE%d,%d,%d", &w, &h, &t) == 3) {
      // An ellipse is listed with its area but puts no dots on the label.
      out.placements.push_back({{x, y, w, h}, "GE"});
    } else if (std::string_view(command).starts_with("^BY1,,10^XGR:")) {
      out.placements.push_back({{x, y, graphic.width, graphic.height}, "XG"});
      for (int gy = 0; gy < graphic.height; ++gy)
        for (int gx = 0; gx < graphic.width; ++gx)
          if (graphic.dots[gy][gx] && y + gy >= 0 && y + gy < height && x + gx >= 0 && x + gx < width)
            out.dots.dots[y + gy][x + gx] = true;
    } else {
      // Another command is listed by its first three characters with an empty area, so the caller
      // still sees where it starts.
      out.placements.push_back({{x, y, 0, 0}, std::string(command, 3)});
    }
    // Steps past the ^FO alone; the text of the command is then passed over one character at a
    // time.
    at += consumed;
  }
  return out;
}

Dots TurnedSheet(const kest::gfx::Bitmap& sheet, int rotation) {
  if (rotation == 0) return DotsOf(sheet);
  return DotsOf(kest::gfx::RotateQuarter(sheet, rotation));
}

namespace {

// Looks at the square around a dot, cut off at the grid's edges: reach 1 means up to 3 x 3 dots.
bool SetNear(const Dots& d, int x, int y, int reach) {
  for (int yy = std::max(0, y - reach); yy <= std::min(d.height - 1, y + reach); ++yy)
    for (int xx = std::max(0, x - reach); xx <= std::min(d.width - 1, x + reach); ++xx)
      if (d.dots[yy][xx]) return true;
  return false;
}

// Counts the dots of a that have no partner in b.
int OneWay(const Dots& a, const Dots& b, int reach) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) n += a.dots[y][x] && !SetNear(b, x, y, reach);
  return n;
}

}  // namespace

// One direction would not do: a blank grid has no unmatched dots of its own, whatever the other
// holds.
int UnmatchedDots(const Dots& a, const Dots& b, int reach) { return OneWay(a, b, reach) + OneWay(b, a, reach); }

int DarkDots(const Dots& d) {
  int n = 0;
  for (const auto& row : d.dots) n += static_cast<int>(std::count(row.begin(), row.end(), true));
  return n;
}

kest::gfx::Rect DarkBounds(const Dots& d) {
  int left = d.width, top = d.height, right = -1, bottom = -1;
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x)
      if (d.dots[y][x]) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  // right is still -1 when no dot was met. Otherwise it is the last dark column, hence the + 1
  // below: columns 3 to 5 are 3 wide.
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace encoders_test
