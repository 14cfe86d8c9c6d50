#pragma once
// Internal to platform/gfx: the coverage of a text's fill composed from the coverage of its glyphs,
// each kept per outline, device size and slant (the linear part of its map to the device) and
// position within a pixel (in 32nds each way), so that a text never filled before costs a lookup a
// glyph instead of a fill of its whole outline. A glyph lands up to 1/64 pixel from its exact place, and
// where two glyphs share a pixel their coverages add up: edge pixels may differ a little from one
// fill of the whole outline, the text stays where it is. Safe from any thread. The placed glyphs
// (PlaceTextGlyphs) are also what a text's 1-bit rows are written from (through opaque_fill.h).

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/coverage_spans.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path.h"

namespace kest::gfx {

// The coverage of path's fill under transform on a width x height device, its glyphs (Path::Glyphs)
// from their kept coverage and its other figures filled as they are. False when path has no glyphs
// or one that cannot be kept (too large, or placed beyond the reach of whole pixels).
bool ComposeGlyphCoverage(const Path& path, const Matrix& transform, bool antialiased, int width, int height,
                          FillCoverage& out);

// The same of a path of glyphs (places as Path::Glyphs holds them) alone in fillMode, out's room
// reused.
bool ComposeGlyphs(std::span<const PathGlyph> glyphs, FillMode fillMode, const Matrix& transform, bool antialiased,
                   int width, int height, FillCoverage& out);

struct GlyphCoverage;  // a glyph's coverage at one phase
struct KeptGlyph;      // the same as a thread keeps it

// A glyph's kept coverage at its place on the device.
struct PlacedGlyph {
  const GlyphCoverage* coverage;
  KeptGlyph* kept;
  Rect box;      // device pixels of its covered box
  Rect visible;  // the part of box on the device
};

// Two glyphs whose boxes meet and the device pixels they share.
struct MeetingGlyphs {
  std::uint32_t first;  // in PlacedGlyphs::placed
  std::uint32_t second;
  Rect shared;
};

// The glyphs of a text on the device, each covered pixel one glyph's or two glyphs' (a pixel two share
// holds the sum of their coverage, up to full), as they are kept. Valid on the thread that placed them
// until it composes or places again.
struct PlacedGlyphs {
  std::vector<PlacedGlyph> placed;  // those that cover some pixel; visible empty where none is shown
  bool whole = false;               // every glyph placed
  Rect shown;                       // the least rectangle that holds every visible box
  std::vector<MeetingGlyphs> meeting;
};

// The glyphs (places as Path::Glyphs holds them) in fillMode placed on a width x height device, out's
// room reused: the coverage ComposeGlyphs gives them, without composing it. False where ComposeGlyphs
// fails, no glyph shows a pixel, there are too many to compare or a pixel lies in three boxes; out is
// whole then unless ComposeGlyphs fails.
bool PlaceTextGlyphs(std::span<const PathGlyph> glyphs, FillMode fillMode, const Matrix& transform, bool antialiased,
                     int width, int height, PlacedGlyphs& out);

// ComposeGlyphs of glyphs placed whole by PlaceTextGlyphs, from their places. False where they are not whole.
bool ComposePlacedGlyphs(const PlacedGlyphs& glyphs, int width, int height, FillCoverage& out);

// The coverage of two meeting glyphs at the top left pixel of the pixels they share, and the step from
// one row of each to the next.
struct SharedPlanes {
  const std::uint8_t* first;
  const std::uint8_t* second;
  std::size_t firstStride;
  std::size_t secondStride;
};
SharedPlanes PlanesOf(const PlacedGlyphs& glyphs, const MeetingGlyphs& pair);

// Adds the pixels of the glyph's visible box at each coverage but 0 to pixelsAt (entry 0 means nothing).
void AddCoverageCounts(const PlacedGlyph& glyph, std::array<std::uint32_t, 256>& pixelsAt);

// In 1-bit rows of rowBytes bytes (the leftmost pixel in the high bit; device pixel (x, y) at bit
// x + offset of rows[y]): sets, or without set clears, the bits of the glyph's visible pixels it covers
// at least from (1..255) alone, from a mask of the glyph kept per cut. Other bits stay as they are.
void WriteCoveredBits(const PlacedGlyph& glyph, int from, bool set, std::span<std::uint8_t* const> rows, int rowBytes,
                      int offset);

}  // namespace kest::gfx
