// Placed glyphs: the kept glyph found for a place whatever was placed before it, and the 1-bit rows
// written from a glyph's kept masks against its composed coverage, wherever it lies on the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/gfx/coverage_spans.h"
#include "platform/gfx/glyph_coverage.h"
#include "platform/gfx/glyph_outline_cache.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path.h"

namespace kest::gfx {
namespace {

// A closed figure of width x height units, its left side leaning by lean; ids far from those of the
// outline cache, which counts up from 1.
GlyphOutline Figure(std::uint64_t id, float width, float height, float lean) {
  GlyphOutline o;
  o.points = {{lean, 0}, {width + lean, 0}, {width, height}, {0, height}};
  o.types = {point_type::kStart, point_type::kLine, point_type::kLine, point_type::kLine | point_type::kClose};
  o.bounds = {0, 0, width + lean, height};
  o.id = (std::uint64_t(1) << 48) + id;
  return o;
}

PathGlyph At(const GlyphOutline& outline, double scale, double x, double y) {
  return {&outline, 0, std::int32_t(outline.points.size()), {scale, 0, 0, scale, x, y}};
}

// What a placed glyph shows of its kept coverage: its box from the whole pixel of its origin and its
// pixels at each coverage.
using Seen = std::tuple<int, int, int, int, std::array<std::uint32_t, 256>>;

Seen SeenOf(const PlacedGlyph& p, double x, double y) {
  std::array<std::uint32_t, 256> counts{};
  AddCoverageCounts(p, counts);
  return {p.box.x - int(std::floor(x)), p.box.y - int(std::floor(y)), p.box.width, p.box.height, counts};
}

// Far more keys than a thread's quick lookups hold, placed one at a time and then in other orders many
// at a time: each place finds the same glyph, also where keys differ only in phase or size.
TEST(GlyphCoverage, EachPlaceFindsItsOwnGlyphWhateverWasPlacedBefore) {
  std::vector<GlyphOutline> outlines;
  for (int i = 0; i < 40; ++i)
    outlines.push_back(Figure(std::uint64_t(i), 2.0f + float(i % 8), 3.0f + float(i / 8), 0.3f * float(i % 3)));
  struct Key {
    int outline;
    double scale;
    double x;  // fraction of a pixel
  };
  std::vector<Key> keys;
  for (int o = 0; o < int(outlines.size()); ++o)
    for (const double scale : {1.0, 1.25})
      for (int phase = 0; phase < 32; ++phase) keys.push_back({o, scale, (phase + 0.25) / 32});
  constexpr int kStep = 24;  // pixels between glyphs placed together
  constexpr int kTogether = 64;
  const Matrix identity;
  std::vector<Seen> alone(keys.size());
  PlacedGlyphs out;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const Key& key = keys[k];
    const PathGlyph g = At(outlines[std::size_t(key.outline)], key.scale, 4 + key.x, 4.5);
    PlaceTextGlyphs({&g, 1}, FillMode::Winding, identity, true, 32, 32, out);
    ASSERT_TRUE(out.whole);
    ASSERT_EQ(out.placed.size(), 1u);
    alone[k] = SeenOf(out.placed[0], g.place[4], g.place[5]);
  }
  // Orders that bring other keys between a key's uses: strides through all keys, and back.
  for (const std::size_t stride : {std::size_t(1), std::size_t(7), std::size_t(97), keys.size() - 1}) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0, k = 0; i < keys.size(); ++i, k = (k + stride) % keys.size()) order.push_back(k);
    for (std::size_t first = 0; first < order.size(); first += kTogether) {
      std::vector<PathGlyph> glyphs;
      const std::size_t end = std::min(order.size(), first + kTogether);
      for (std::size_t i = first; i < end; ++i) {
        const Key& key = keys[order[i]];
        glyphs.push_back(At(outlines[std::size_t(key.outline)], key.scale, 4 + kStep * double(i - first) + key.x, 4.5));
      }
      PlaceTextGlyphs(glyphs, FillMode::Winding, identity, true, kStep * kTogether + 8, 32, out);
      ASSERT_TRUE(out.whole);
      ASSERT_EQ(out.placed.size(), glyphs.size());
      for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Key& key = keys[order[first + i]];
        EXPECT_EQ(SeenOf(out.placed[i], glyphs[i].place[4], glyphs[i].place[5]), alone[order[first + i]])
            << "outline " << key.outline << " scale " << key.scale << " at " << key.x << ", stride " << stride;
      }
    }
  }
}

// The device's covered pixels of the glyphs placed, from their composition.
std::vector<CoverageSpan> CoverageOf(const PlacedGlyphs& glyphs, int width, int height) {
  FillCoverage composed;
  EXPECT_TRUE(ComposePlacedGlyphs(glyphs, width, height, composed));
  std::vector<CoverageSpan> spans;
  ForEachSpan(composed, [&](const CoverageSpan& s) { spans.push_back(s); });
  return spans;
}

// A glyph written into 1-bit rows sets (or clears) the bits of the device pixels it covers at least at
// the cut and no others, whether it lies within the rows, starts before them, ends in their last bytes
// or is cut off by the device on any side; for rows of a few bytes and for glyphs wider than a word.
TEST(GlyphCoverage, WrittenBitsAreTheComposedCoverageAtTheCutWhereverTheGlyphLies) {
  const GlyphOutline narrow = Figure(1000, 9.0f, 12.0f, 3.5f);
  const GlyphOutline wide = Figure(1001, 66.0f, 7.0f, 2.0f);
  struct Rows {
    int width;   // device pixels
    int offset;  // bits before the device's first pixel
    int bytes;   // of a row
  };
  const Rows rowCases[] = {{216, 0, 27}, {216, 5, 28}, {96, 40, 20}, {61, 3, 8}, {37, 2, 5}, {13, 0, 2}};
  constexpr int kHeight = 20;
  const Matrix identity;
  PlacedGlyphs out;
  int written = 0, cutOff = 0;
  for (const Rows& rows : rowCases) {
    // Rows of changing bits, each its own allocation so that a write past it is caught.
    std::vector<std::vector<std::uint8_t>> pattern(kHeight);
    for (int r = 0; r < kHeight; ++r)
      for (int i = 0; i < rows.bytes; ++i) pattern[std::size_t(r)].push_back(std::uint8_t(0x5A ^ (r * 37 + i * 11)));
    std::vector<std::vector<std::uint8_t>> bytes = pattern, expected = pattern;
    std::vector<std::uint8_t*> pointers;
    for (std::vector<std::uint8_t>& row : bytes) pointers.push_back(row.data());
    for (const GlyphOutline* outline : {&narrow, &wide})
      for (double x = -72.25; x < rows.width + 4; x += 3.37)
        for (const double y : {-6.5, 3.25, 12.75}) {
          // Near the rows' ends and a few between.
          if (x > 12 && x < rows.width - 72 && int(x) % 7 != 0) continue;
          const PathGlyph g = At(*outline, 1.0, x, y);
          PlaceTextGlyphs({&g, 1}, FillMode::Winding, identity, true, rows.width, kHeight, out);
          if (out.placed.empty() || out.placed[0].visible.width == 0) continue;
          const PlacedGlyph& glyph = out.placed[0];
          const auto coverage = CoverageOf(out, rows.width, kHeight);
          cutOff += glyph.visible != glyph.box;
          for (const int from : {1, 100, 255})
            for (const bool set : {true, false}) {
              for (int r = 0; r < kHeight; ++r) {
                const std::vector<std::uint8_t>& start = pattern[std::size_t(r)];
                std::copy(start.begin(), start.end(), bytes[std::size_t(r)].begin());
                expected[std::size_t(r)] = pattern[std::size_t(r)];
              }
              for (const CoverageSpan& s : coverage)
                for (int i = 0; s.coverage >= from && i < s.length; ++i) {
                  const int bit = s.x + i + rows.offset;
                  std::uint8_t& b = expected[std::size_t(s.y)][std::size_t(bit / 8)];
                  const auto mask = std::uint8_t(0x80u >> (bit % 8));
                  b = set ? std::uint8_t(b | mask) : std::uint8_t(b & ~mask);
                }
              WriteCoveredBits(glyph, from, set, pointers, rows.bytes, rows.offset);
              ++written;
              for (int r = 0; r < kHeight; ++r)
                ASSERT_EQ(bytes[std::size_t(r)], expected[std::size_t(r)])
                    << "row " << r << " of " << rows.width << " pixels from bit " << rows.offset << ", glyph "
                    << glyph.box.width << " wide at " << x << "," << y << ", from " << from << ", set " << set;
            }
        }
  }
  EXPECT_GT(written, 1000);
  EXPECT_GT(cutOff, 100);
}

}  // namespace
}  // namespace kest::gfx
