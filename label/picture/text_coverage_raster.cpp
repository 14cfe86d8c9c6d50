#include "label/picture/text_coverage_raster.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "label/picture/luminance_rows.h"
#include "label/picture/mono_bits.h"
#include "label/picture/picture_threshold.h"
#include "platform/gfx/opaque_fill.h"

namespace orvane {

using kest::gfx::Bitmap;
using kest::gfx::PixelFormat;
using kest::gfx::Rect;

namespace {

// The luminance of each pixel the text's fill leaves at each coverage over a pixel of one colour of
// the marks' rows, as the 24-bit picture would hold it.
struct LuminanceTable {
  std::array<uint8_t, 256> luminance;
  int8_t order;  // in the coverage: -1 never rising, 1 never falling, 0 neither
  // From one coverage to the next over 1..255 where it is one step throughout (-1, 0 or 1), else 2.
  int8_t step;
};

struct CoveredLuminance {
  LuminanceTable overWhite;
  LuminanceTable overBlack;
};

int8_t StepOf(const std::array<uint8_t, 256>& luminance) {
  const int step = luminance[2] - luminance[1];
  if (step < -1 || step > 1) return 2;
  for (int c = 2; c < 256; ++c)
    if (luminance[c] - luminance[c - 1] != step) return 2;
  return static_cast<int8_t>(step);
}

int8_t OrderOf(const std::array<uint8_t, 256>& luminance) {
  if (std::is_sorted(luminance.rbegin(), luminance.rend())) return -1;
  if (std::is_sorted(luminance.begin(), luminance.end())) return 1;
  return 0;
}

uint8_t LuminanceOfPixel(kest::gfx::Argb pixel) {
  static_assert(std::endian::native == std::endian::little);  // a 24-bit row holds 32-bit words
  uint8_t bytes[4];
  std::memcpy(bytes, &pixel, sizeof bytes);
  uint8_t luminance = 0;
  LuminanceOfRow(bytes, 1, PixelFormat::Rgb24, &luminance);
  return luminance;
}

const CoveredLuminance& CoveredLuminanceOf(bool lightOnDark) {
  static const std::array<CoveredLuminance, 2> tables = [] {
    std::array<CoveredLuminance, 2> t{};
    for (const bool light : {false, true}) {
      const kest::gfx::Argb ink = light ? kest::gfx::kOpaqueWhite : kest::gfx::kOpaqueBlack;
      for (int c = 0; c < 256; ++c) {
        const auto coverage = static_cast<uint8_t>(c);
        t[light].overWhite.luminance[c] =
            LuminanceOfPixel(kest::gfx::OpaqueFillPixel(kest::gfx::kOpaqueWhite, ink, coverage));
        t[light].overBlack.luminance[c] =
            LuminanceOfPixel(kest::gfx::OpaqueFillPixel(kest::gfx::kOpaqueBlack, ink, coverage));
      }
      for (LuminanceTable* table : {&t[light].overWhite, &t[light].overBlack}) {
        table->order = OrderOf(table->luminance);
        table->step = StepOf(table->luminance);
      }
    }
    return t;
  }();
  return tables[lightOnDark ? 1 : 0];
}

// The rows of mono that the part spans, taken once for the spans of the text (a thread's scratch).
const std::vector<uint8_t*>& PartRows(Bitmap& mono, const Rect& part) {
  thread_local std::vector<uint8_t*> rows;
  rows.resize(static_cast<size_t>(std::max(part.height, 0)));
  if (part.height <= 0) return rows;
  // Rows one stride apart are stepped through without asking the bitmap for each.
  uint8_t* const first = mono.Row(part.y);
  const auto stride = static_cast<size_t>(mono.Stride());
  const bool contiguous = mono.Row(part.Bottom() - 1) == first + static_cast<size_t>(part.height - 1) * stride;
  for (int y = 0; y < part.height; ++y)
    rows[static_cast<size_t>(y)] = contiguous ? first + static_cast<size_t>(y) * stride : mono.Row(part.y + y);
  return rows;
}

// The whole bytes of 1-bit rows that hold the coverage's box, in the part's rows.
struct BoxBytes {
  int first;       // byte of the box's left edge
  int last;        // past the byte of its right edge
  int offset;      // pixels from the first byte's left edge to the box
  uint8_t inLast;  // the pixels of the last byte that lie in the picture (the rest is row padding)
};

BoxBytes BytesOfBox(const Rect& box, const Rect& part, int pictureWidth) {
  const int left = part.x + box.x;
  const int last = (left + box.width + 7) / 8;
  const int beyond = std::clamp(8 * last - pictureWidth, 0, 8);
  return {left / 8, last, left % 8, static_cast<uint8_t>(0xFFu << beyond)};
}

// The marks under the box: all white, all black, or both.
enum class Under : uint8_t { kWhite, kBlack, kMixed };

// The marks of pixels [x0, x1) of rows [y0, y1), each of rowBytes bytes.
Under MarksUnderPixels(const std::vector<uint8_t*>& rows, int y0, int y1, int x0, int x1, int rowBytes) {
  const int first = x0 / 8, span = x1 - 8 * first;
  if (span <= 64 && first + 8 <= rowBytes) {
    // The pixels in a word of each row, its first byte lowest.
    static_assert(std::endian::native == std::endian::little);
    const uint64_t window = __builtin_bswap64((~uint64_t{0} >> (x0 - 8 * first)) & (~uint64_t{0} << (64 - span)));
    uint64_t all = ~uint64_t{0}, any = 0;
    for (int y = y0; y < y1; ++y) {
      uint64_t word;
      std::memcpy(&word, rows[static_cast<size_t>(y)] + first, sizeof word);
      all &= word | ~window;
      any |= word & window;
    }
    return all == ~uint64_t{0} ? Under::kWhite : any == 0 ? Under::kBlack : Under::kMixed;
  }
  // Words of the bytes from the first on, each through its mask of the pixels (the last word's bytes
  // past the row not read).
  const int last = (x1 - 1) / 8, words = (last - first) / 8 + 1;
  const auto byteMask = [&](int i) -> uint64_t {
    if (i > last) return 0;
    uint64_t m = 0xFF;
    if (i == first) m &= 0xFFu >> (x0 % 8);
    if (i == last) m &= 0xFF00u >> ((x1 - 1) % 8 + 1);
    return m;
  };
  const auto wordMask = [&](int w) {
    uint64_t m = 0;
    for (int k = 0; k < 8; ++k) m |= byteMask(first + 8 * w + k) << (8 * k);
    return m;
  };
  const uint64_t firstMask = wordMask(0), lastMask = wordMask(words - 1);
  const int lastStart = first + 8 * (words - 1);
  const auto lastBytes = static_cast<size_t>(std::min(8, rowBytes - lastStart));
  uint64_t all = ~uint64_t{0}, any = 0;
  for (int y = y0; y < y1; ++y) {
    const uint8_t* row = rows[static_cast<size_t>(y)];
    uint64_t word;
    if (words > 1) {  // eight bytes that lie in the row
      std::memcpy(&word, row + first, sizeof word);
      all &= word | ~firstMask;
      any |= word & firstMask;
    }
    for (int w = 1; w + 1 < words; ++w) {
      std::memcpy(&word, row + first + 8 * w, sizeof word);
      all &= word;
      any |= word;
    }
    word = 0;
    std::memcpy(&word, row + lastStart, lastBytes);
    all &= word | ~lastMask;
    any |= word & lastMask;
  }
  return all == ~uint64_t{0} ? Under::kWhite : any == 0 ? Under::kBlack : Under::kMixed;
}

// The marks of the whole bytes that hold the box (in the picture of pictureWidth pixels, its rows of
// rowBytes bytes): the box is rewritten a byte at a time.
Under MarksUnderBox(const std::vector<uint8_t*>& rows, const Rect& box, const BoxBytes& bytes, int pictureWidth,
                    int rowBytes) {
  if (box.width <= 0 || box.height <= 0) return Under::kWhite;
  return MarksUnderPixels(rows, box.y, box.Bottom(), 8 * bytes.first, std::min(8 * bytes.last, pictureWidth), rowBytes);
}

// The counts of the picture of marks alone, mono's (blackPixels of them black).
Histogram CountsOfMarks(const Bitmap& mono, int64_t blackPixels) {
  Histogram counts = MakeHistogram();
  counts[0] = static_cast<int32_t>(blackPixels);
  counts[255] = static_cast<int32_t>(int64_t{mono.Width()} * mono.Height() - blackPixels);
  return counts;
}

// Adds the pixels at each coverage (1..255) to counts at the luminance the text leaves there; their total.
template <typename Count>
int64_t MoveToLuminance(const LuminanceTable& table, const std::array<Count, 256>& pixels, Histogram& counts) {
  const std::array<uint8_t, 256>& luminance = table.luminance;
  const int8_t step = table.step;
  int64_t moved = 0;
  for (int c = 1; c < 256; ++c) moved += pixels[c];
  // One step throughout: the counts move as a block (forwards or backwards), or all to one luminance.
  const int first = luminance[1];
  if (step == 0) {
    counts[first] += static_cast<int32_t>(moved);
  } else if (step == 1) {
    for (int c = 1; c < 256; ++c) counts[static_cast<size_t>(first - 1 + c)] += static_cast<int32_t>(pixels[c]);
  } else if (step == -1) {
    for (int c = 1; c < 256; ++c) counts[static_cast<size_t>(first + 1 - c)] += static_cast<int32_t>(pixels[c]);
  } else {
    for (int c = 1; c < 256; ++c) counts[luminance[c]] += static_cast<int32_t>(pixels[c]);
  }
  return moved;
}

// The counts of the picture whose marks are mono's (blackPixels of them black) and whose text the
// coverage (on the part) is.
Histogram CountsWithText(const Bitmap& mono, int64_t blackPixels, const std::vector<uint8_t*>& rows,
                         const kest::gfx::FillCoverage& coverage, const Rect& part, const CoveredLuminance& covered,
                         Under under) {
  Histogram counts = CountsOfMarks(mono, blackPixels);
  // Each covered pixel moves from its mark's count to its luminance under the text.
  int64_t coveredWhite = 0, coveredBlack = 0;
  if (under != Under::kMixed) {
    const bool white = under == Under::kWhite;
    (white ? coveredWhite : coveredBlack) =
        MoveToLuminance(white ? covered.overWhite : covered.overBlack, coverage.pixelsAt, counts);
  } else {
    kest::gfx::ForEachSpan(coverage, [&](const kest::gfx::CoverageSpan& s) {
      const int x0 = part.x + s.x;
      const auto white = static_cast<int32_t>(WhitePixels(rows[static_cast<size_t>(s.y)], x0, x0 + s.length));
      const int32_t black = s.length - white;
      coveredWhite += white;
      coveredBlack += black;
      counts[covered.overWhite.luminance[s.coverage]] += white;
      counts[covered.overBlack.luminance[s.coverage]] += black;
    });
  }
  counts[255] -= static_cast<int32_t>(coveredWhite);
  counts[0] -= static_cast<int32_t>(coveredBlack);
  return counts;
}

// Writes the covered pixels at the threshold into the rows, whose other pixels (black and white)
// already are what the threshold makes of them.
void WriteCoveredSpans(const std::vector<uint8_t*>& rows, const kest::gfx::FillCoverage& coverage, const Rect& part,
                       const CoveredLuminance& covered, int threshold) {
  kest::gfx::ForEachSpan(coverage, [&](const kest::gfx::CoverageSpan& s) {
    // 1 is white: a pixel over white stays white unless its luminance is below the threshold.
    const uint8_t overWhite = covered.overWhite.luminance[s.coverage] < threshold ? 0x00 : 0xFF;
    const uint8_t overBlack = covered.overBlack.luminance[s.coverage] < threshold ? 0x00 : 0xFF;
    uint8_t* row = rows[static_cast<size_t>(s.y)];
    ForEachByteOfPixels(part.x + s.x, part.x + s.x + s.length, [&](int i, uint8_t mask) {
      const uint8_t byte = row[i];
      const auto shown = static_cast<uint8_t>((byte & overWhite) | (~byte & overBlack));
      row[i] = static_cast<uint8_t>((byte & ~mask) | (shown & mask));
    });
  });
}

// Which pixels of the box turn dark at a threshold: those whose coverage is at least `from`, or with
// darkBelow those below it (the luminance a fill leaves is monotone in its coverage). Null where the
// dark coverages are not one such run.
struct CoverageCut {
  int from;  // 0..256
  bool darkBelow;
};

std::optional<CoverageCut> CutOf(const LuminanceTable& table, int threshold) {
  const auto dark = [&](int c) { return table.luminance[c] < threshold; };
  if (table.order != 0) {
    // Dark pixels from a coverage on (never rising) or up to one (never falling): the first coverage
    // past the change, found by halves.
    const bool rises = table.order < 0;
    if (dark(0) == rises || dark(255) != rises) return CoverageCut{dark(0) ? 0 : 256, false};
    int lo = 1, hi = 255;  // dark(hi) is rises, dark(lo - 1) is not
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (dark(mid) == rises)
        hi = mid;
      else
        lo = mid + 1;
    }
    return CoverageCut{lo, !rises};
  }
  int rises = 0, falls = 0, from = 256;
  for (int c = 1; c < 256; ++c) {
    if (dark(c) == dark(c - 1)) continue;
    from = c;
    ++(dark(c) ? rises : falls);
  }
  if (rises + falls > 1) return std::nullopt;
  if (rises + falls == 0) return CoverageCut{dark(0) ? 0 : 256, false};
  return CoverageCut{from, falls == 1};
}

// flags[i] = 1 where coverage[i] is at least from, else 0, each then flipped by flip (0 or 1).
void CoveredFlags(const uint8_t* __restrict coverage, uint8_t* __restrict flags, size_t count, uint8_t from,
                  uint8_t flip) {
  for (size_t i = 0; i < count; ++i) flags[i] = static_cast<uint8_t>((coverage[i] >= from ? 1 : 0) ^ flip);
}

// Writes the box's bytes, whose marks are all of one colour, from the plane (not empty) at the threshold.
void WriteCoveredBox(const std::vector<uint8_t*>& rows, const kest::gfx::FillCoverage& coverage, const BoxBytes& bytes,
                     const CoverageCut& cut) {
  const auto count = static_cast<size_t>(bytes.last - bytes.first);
  const auto width = static_cast<size_t>(coverage.box.width);
  const auto offset = static_cast<size_t>(bytes.offset);
  const auto flip = static_cast<uint8_t>(cut.darkBelow ? 1 : 0);
  const bool never = cut.from > 255;
  const auto from = static_cast<uint8_t>(std::min(cut.from, 255));
  // A thread's scratch: 1 where a pixel of the box's row (within its bytes) turns dark; the pixels
  // around the box are uncovered.
  thread_local std::vector<uint8_t> dark;
  const auto uncovered = static_cast<uint8_t>((!never && from == 0 ? 1 : 0) ^ flip);
  dark.assign(count * 8, uncovered);
  for (int y = 0; y < coverage.box.height; ++y) {
    uint8_t* flags = dark.data() + offset;
    if (never)
      std::memset(flags, flip, width);
    else
      CoveredFlags(coverage.plane.data() + static_cast<size_t>(y) * width, flags, width, from, flip);
    uint8_t* row = rows[static_cast<size_t>(coverage.box.y + y)] + bytes.first;
    // 1 is white.
    for (size_t i = 0; i < count; ++i) row[i] = static_cast<uint8_t>(~PackEightFlags(dark.data() + 8 * i));
    row[count - 1] |= static_cast<uint8_t>(~bytes.inLast);  // row padding stays white
  }
}

}  // namespace

void ThresholdTextCoverage(Bitmap& mono, int64_t blackPixels, const kest::gfx::FillCoverage& coverage,
                           const Rect& part, bool lightOnDark) {
  const CoveredLuminance& covered = CoveredLuminanceOf(lightOnDark);
  const std::vector<uint8_t*>& rows = PartRows(mono, part);
  const BoxBytes bytes = BytesOfBox(coverage.box, part, mono.Width());
  const Under under = MarksUnderBox(rows, coverage.box, bytes, mono.Width(), mono.Stride());
  const int threshold = AutoThreshold(CountsWithText(mono, blackPixels, rows, coverage, part, covered, under));
  // Black (luminance 0) stays black unless the threshold darkens nothing; white never darkens.
  if (threshold <= 0) {
    WhitenAll(mono);
    return;
  }
  std::optional<CoverageCut> cut;
  if (under != Under::kMixed && coverage.AnyCovered() && !coverage.plane.empty())
    cut = CutOf(under == Under::kWhite ? covered.overWhite : covered.overBlack, threshold);
  if (cut)
    WriteCoveredBox(rows, coverage, bytes, *cut);
  else
    WriteCoveredSpans(rows, coverage, part, covered, threshold);
}

namespace {

// fn(x, y, a, b, sum) for each pixel two meeting glyphs share: its device place, each one's coverage
// and their sum up to full.
template <typename Fn>
void ForEachSharedPixel(const kest::gfx::PlacedGlyphs& glyphs, const kest::gfx::MeetingGlyphs& pair, Fn&& fn) {
  const kest::gfx::SharedPlanes planes = kest::gfx::PlanesOf(glyphs, pair);
  for (int y = 0; y < pair.shared.height; ++y) {
    const uint8_t* a = planes.first + static_cast<size_t>(y) * planes.firstStride;
    const uint8_t* b = planes.second + static_cast<size_t>(y) * planes.secondStride;
    for (int x = 0; x < pair.shared.width; ++x)
      fn(pair.shared.x + x, pair.shared.y + y, a[x], b[x], static_cast<uint8_t>(std::min(255, a[x] + b[x])));
  }
}

// The marks under each placed glyph (kMixed for one off the device) into under, and the text into
// counts, those of the marks' picture: each covered pixel moves from its mark's count to the luminance
// the text leaves over it. False where a glyph lies over marks of both colours.
bool AddGlyphCounts(const Bitmap& mono, const std::vector<uint8_t*>& rows, const kest::gfx::PlacedGlyphs& glyphs,
                    const Rect& part, const CoveredLuminance& covered, std::vector<Under>& under, Histogram& counts) {
  under.clear();
  const auto tableOver = [&](Under marks) -> const LuminanceTable& {
    return marks == Under::kWhite ? covered.overWhite : covered.overBlack;
  };
  const auto markCount = [&](Under marks) -> int32_t& { return counts[marks == Under::kWhite ? 255 : 0]; };
  thread_local std::array<std::array<uint32_t, 256>, 2> pixelsAt;  // over white, over black
  std::array<bool, 2> over{};
  const int rowBytes = mono.Stride();
  // Marks of one colour under all the shown boxes are those under each.
  const Under all = MarksUnderPixels(rows, glyphs.shown.y, glyphs.shown.Bottom(), part.x + glyphs.shown.x,
                                     part.x + glyphs.shown.Right(), rowBytes);
  for (const kest::gfx::PlacedGlyph& glyph : glyphs.placed) {
    const Rect& box = glyph.visible;
    if (box.width == 0) {
      under.push_back(Under::kMixed);
      continue;
    }
    const Under marks = all != Under::kMixed
                            ? all
                            : MarksUnderPixels(rows, box.y, box.Bottom(), part.x + box.x, part.x + box.Right(), rowBytes);
    if (marks == Under::kMixed) return false;
    under.push_back(marks);
    const size_t colour = marks == Under::kWhite ? 0 : 1;
    if (!over[colour]) pixelsAt[colour].fill(0);
    over[colour] = true;
    kest::gfx::AddCoverageCounts(glyph, pixelsAt[colour]);
  }
  for (const Under marks : {Under::kWhite, Under::kBlack}) {
    const size_t colour = marks == Under::kWhite ? 0 : 1;
    if (over[colour])
      markCount(marks) -= static_cast<int32_t>(MoveToLuminance(tableOver(marks), pixelsAt[colour], counts));
  }
  // A pixel two glyphs share holds the sum of their coverage, not each; both glyphs' marks are its.
  for (const kest::gfx::MeetingGlyphs& pair : glyphs.meeting) {
    const std::array<uint8_t, 256>& luminance = tableOver(under[pair.first]).luminance;
    int32_t& mark = markCount(under[pair.first]);
    ForEachSharedPixel(glyphs, pair, [&](int, int, uint8_t a, uint8_t b, uint8_t sum) {
      for (const uint8_t c : {a, b})
        if (c != 0) --counts[luminance[c]], ++mark;
      if (sum != 0) ++counts[luminance[sum]], --mark;
    });
  }
  return true;
}

// What the threshold makes of the pixels a glyph covers over marks of one colour: those covered at
// least `from` (256: none) turn white (set) or dark, the others keep the mark's colour.
struct GlyphWrite {
  int from;
  bool set;
};

// The write over marks of one colour at threshold (above 0); null where the pixels covered below the
// cut would not keep the mark's colour. Uncovered pixels keep it at any threshold above 0.
std::optional<GlyphWrite> WriteOver(const CoveredLuminance& covered, bool markDark, int threshold) {
  const std::optional<CoverageCut> cut = CutOf(markDark ? covered.overBlack : covered.overWhite, threshold);
  if (!cut) return std::nullopt;
  const bool belowDark = cut->darkBelow, aboveDark = !cut->darkBelow;
  if (cut->from > 1 && belowDark != markDark) return std::nullopt;
  if (cut->from > 255 || aboveDark == markDark) return GlyphWrite{256, false};
  return GlyphWrite{std::max(cut->from, 1), !aboveDark};
}

}  // namespace

bool ThresholdTextGlyphs(Bitmap& mono, int64_t blackPixels, const kest::gfx::PlacedGlyphs& glyphs, const Rect& part,
                         bool lightOnDark) {
  const CoveredLuminance& covered = CoveredLuminanceOf(lightOnDark);
  const std::vector<uint8_t*>& rows = PartRows(mono, part);
  thread_local std::vector<Under> under;
  Histogram counts = CountsOfMarks(mono, blackPixels);
  if (!AddGlyphCounts(mono, rows, glyphs, part, covered, under, counts)) return false;
  const int threshold = AutoThreshold(counts);
  if (threshold <= 0) {
    WhitenAll(mono);
    return true;
  }
  const std::optional<GlyphWrite> overWhite = WriteOver(covered, false, threshold);
  const std::optional<GlyphWrite> overBlack = WriteOver(covered, true, threshold);
  const auto writeOf = [&](size_t glyph) -> const std::optional<GlyphWrite>& {
    return under[glyph] == Under::kWhite ? overWhite : overBlack;
  };
  for (size_t i = 0; i < under.size(); ++i)
    if (under[i] != Under::kMixed && !writeOf(i)) return false;
  const int rowBytes = mono.Stride();
  for (size_t i = 0; i < glyphs.placed.size(); ++i) {
    if (under[i] == Under::kMixed) continue;
    const GlyphWrite& write = *writeOf(i);
    if (write.from <= 255)
      kest::gfx::WriteCoveredBits(glyphs.placed[i], write.from, write.set, rows, rowBytes, part.x);
  }
  // Shared pixels that reach the cut only by the sum (the coverage of each alone is below it).
  for (const kest::gfx::MeetingGlyphs& pair : glyphs.meeting) {
    const GlyphWrite& write = *writeOf(pair.first);
    if (write.from > 255) continue;
    ForEachSharedPixel(glyphs, pair, [&](int x, int y, uint8_t a, uint8_t b, uint8_t sum) {
      if (sum < write.from || a >= write.from || b >= write.from) return;
      uint8_t& byte = rows[static_cast<size_t>(y)][(part.x + x) / 8];
      const auto bit = static_cast<uint8_t>(0x80u >> ((part.x + x) % 8));
      byte = write.set ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
    });
  }
  return true;
}

}  // namespace orvane
