#pragma once
// The least and greatest coordinates of placed glyphs, as GlyphText::GetBounds unites them: what lays
// glyphs out or appends them can unite their bounds as it goes, the same way to the bit.

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "platform/gfx/geometry.h"
#include "platform/gfx/path.h"

namespace kest::gfx {

// What sets a line's extent (GlyphExtent::AddLine): the glyphs that reach furthest left and right,
// how far they lead every other glyph, and the outline edges that set its top and bottom. Enough to
// find the extent of the line moved again, to the bit, while the leads outweigh what rounding the
// move can change.
struct LineLead {
  bool valid = false;
  std::size_t left = 0, right = 0;     // among the line's glyphs
  double leftLead = 0, rightLead = 0;  // infinite for a line of one glyph
  double maxOffset = 0;                // the greatest magnitude of a glyph's x offset (place[4])
  double minEdge = 0, maxEdge = 0;     // outline y of the top and bottom
};

// An outline's bounds edges e and e + size (left and right, or top and bottom) placed by an upright
// place's scale and offset, in that order: every extent of placed glyphs takes them so, to the bit.
inline void PlaceEdges(float e, float size, double scale, double offset, double& from, double& to) {
  from = e * scale + offset;
  to = (double(e) + size) * scale + offset;
}

struct GlyphExtent {
  bool any = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;

  void Add(double x0, double y0, double x1, double y1) {
    if (!any) {
      *this = {true, x0, y0, x1, y1};
      return;
    }
    minX = std::min(minX, x0);
    minY = std::min(minY, y0);
    maxX = std::max(maxX, x1);
    maxY = std::max(maxY, y1);
  }
  // Other's coordinates, all finite, as if its glyphs had been added here one by one.
  void Add(const GlyphExtent& other) {
    if (other.any) Add(other.minX, other.minY, other.maxX, other.maxY);
  }
  // An outline's bounds b placed by place without turning or slanting (place[1] and place[2] 0): they
  // move and scale with it. Left out when a coordinate is not finite.
  void AddUpright(const RectF& b, const std::array<double, 6>& place) {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    PlaceEdges(b.x, b.width, place[0], place[4], x0, x1);
    PlaceEdges(b.y, b.height, place[3], place[5], y0, y1);
    if (std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1))
      Add(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
  }
  // AddUpright of each of glyphs, upright with the same scales and the same vertical offset (a line's
  // glyphs). Placing is monotonic in an outline's top and bottom, rounding included, so the line's
  // least top and greatest bottom are those of the least and greatest outline edges: only x is worked
  // out glyph by glyph.
  // lead, when given, receives what sets the line's extent (valid only when every coordinate is finite).
  void AddLine(std::span<const PathGlyph> glyphs, LineLead* lead = nullptr);
  // The extent of a line that AddLine gave extent and lead, once its glyphs (now glyphs) have each
  // been moved by (dx, dy); lead follows them. False, nothing changed, when rounding the move might
  // change which glyphs lead or a coordinate is not finite: the line is to be united again.
  static bool MoveLine(std::span<const PathGlyph> glyphs, float dx, GlyphExtent& extent, LineLead& lead);
  // {0,0,0,0} when nothing was added.
  RectF Bounds() const {
    if (!any) return {};
    return {float(minX), float(minY), float(maxX - minX), float(maxY - minY)};
  }
};

inline bool Upright(const std::array<double, 6>& place) { return place[1] == 0 && place[2] == 0; }

// An upright place with the scales and vertical offset of line's place: a glyph of the same line.
inline bool SameLine(const std::array<double, 6>& place, const std::array<double, 6>& line) {
  return Upright(place) && place[0] == line[0] && place[3] == line[3] && place[5] == line[5];
}

}  // namespace kest::gfx
