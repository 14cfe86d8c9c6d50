#include "label/barcode/text_line_raster.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "label/barcode/mark_rows.h"
#include "label/picture/luminance_rows.h"
#include "label/picture/picture_threshold.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/opaque_fill.h"

namespace orvane {

using kest::gfx::Bitmap;
using kest::gfx::PixelFormat;
using kest::gfx::Rect;

namespace {

// Pixels around the text's bounds that its antialiased edges may still reach.
constexpr double kTextMargin = 2;

// The bytes [x0 / 8, (x1 - 1) / 8] of a Mono1 row with the mask of the pixels [x0, x1) in each.
template <typename Visit>
void ForEachSpanByte(int x0, int x1, Visit visit) {
  if (x0 >= x1) return;
  const int first = x0 / 8, last = (x1 - 1) / 8;
  const auto head = static_cast<uint8_t>(0xFFu >> (x0 % 8));
  const auto tail = static_cast<uint8_t>(0xFF00u >> ((x1 - 1) % 8 + 1));
  if (first == last) {
    visit(first, static_cast<uint8_t>(head & tail));
    return;
  }
  visit(first, head);
  for (int i = first + 1; i < last; ++i) visit(i, uint8_t{0xFF});
  visit(last, tail);
}

// Set bits of each byte value (a table: without a bit-count instruction in the target, std::popcount
// is a library call).
constexpr std::array<uint8_t, 256> kBitsSet = [] {
  std::array<uint8_t, 256> bits{};
  for (int v = 1; v < 256; ++v) bits[v] = static_cast<uint8_t>(bits[v / 2] + v % 2);
  return bits;
}();

// The set bits of pixels [x0, x1) of a Mono1 row.
int64_t WhiteInRow(const uint8_t* row, int x0, int x1) {
  int64_t white = 0;
  ForEachSpanByte(x0, x1, [&](int i, uint8_t mask) { white += kBitsSet[row[i] & mask]; });
  return white;
}

// Counts pixels [x0, x1) of Mono1 rows [from, to) into counts: clear bits as luminance 0, set bits as
// 255. A row equal to the one before it is counted as that one.
void CountMonoPixels(const Bitmap& mono, int from, int to, int x0, int x1, Histogram& counts) {
  if (x0 >= x1) return;
  const auto stride = static_cast<size_t>(mono.Stride());
  int64_t white = 0, rowWhite = 0;
  for (int y = from; y < to; ++y) {
    const uint8_t* row = mono.Row(y);
    if (y == from || std::memcmp(row, mono.Row(y - 1), stride) != 0) rowWhite = WhiteInRow(row, x0, x1);
    white += rowWhite;
  }
  const int64_t pixels = int64_t{x1 - x0} * (to - from);
  counts[0] += static_cast<int32_t>(pixels - white);
  counts[255] += static_cast<int32_t>(white);
}

// The luminance of each pixel the text's fill leaves at each coverage, over a white and over a black
// pixel of the marks' rows, as the 24-bit picture would hold it.
struct CoveredLuminance {
  std::array<uint8_t, 256> overWhite;
  std::array<uint8_t, 256> overBlack;
};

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
        t[light].overWhite[c] = LuminanceOfPixel(kest::gfx::OpaqueFillPixel(kest::gfx::kOpaqueWhite, ink, coverage));
        t[light].overBlack[c] = LuminanceOfPixel(kest::gfx::OpaqueFillPixel(kest::gfx::kOpaqueBlack, ink, coverage));
      }
    }
    return t;
  }();
  return tables[lightOnDark ? 1 : 0];
}

// The part of the picture covering r that the text may reach: its points (the outline lies in the hull
// of its control points) and a margin, within the picture, its left edge on a whole byte of 1-bit rows
// and its right edge too or at the picture's edge. Empty when the text lies outside the picture.
// The least and greatest coordinates of points; NaNs are passed over, an infinity is kept.
struct Extremes {
  float left, top, right, bottom;
};

Extremes ExtremesOf(std::span<const kest::gfx::PointF> points) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Four points at a time on four sets of extremes: four chains of comparisons instead of one.
  constexpr size_t kLanes = 4;
  std::array<Extremes, kLanes> lanes;
  lanes.fill({kInfinity, kInfinity, -kInfinity, -kInfinity});
  // std::min and std::max keep their first argument against a NaN.
  const auto take = [](Extremes& e, const kest::gfx::PointF& p) {
    e.left = std::min(e.left, p.x);
    e.right = std::max(e.right, p.x);
    e.top = std::min(e.top, p.y);
    e.bottom = std::max(e.bottom, p.y);
  };
  size_t i = 0;
  for (; i + kLanes <= points.size(); i += kLanes)
    for (size_t k = 0; k < kLanes; ++k) take(lanes[k], points[i + k]);
  for (; i < points.size(); ++i) take(lanes[0], points[i]);
  Extremes all = lanes[0];
  for (size_t k = 1; k < kLanes; ++k) {
    all.left = std::min(all.left, lanes[k].left);
    all.right = std::max(all.right, lanes[k].right);
    all.top = std::min(all.top, lanes[k].top);
    all.bottom = std::max(all.bottom, lanes[k].bottom);
  }
  return all;
}

Rect TextPart(const kest::gfx::Path& text, const Rect& r) {
  // An infinity takes the whole picture.
  const auto [left, top, right, bottom] = ExtremesOf(text.Points());
  if (!(left <= right && top <= bottom)) return {};
  const auto within = [](double v, int origin, int size) {
    return static_cast<int>(std::clamp<double>(v - origin, 0, size));
  };
  const int x0 = within(std::floor(double{left}) - kTextMargin, r.x, r.width) / 8 * 8;
  const int x1 = std::min(r.width, (within(std::ceil(double{right}) + kTextMargin, r.x, r.width) + 7) / 8 * 8);
  const int y0 = within(std::floor(double{top}) - kTextMargin, r.y, r.height);
  const int y1 = within(std::ceil(double{bottom}) + kTextMargin, r.y, r.height);
  if (x0 >= x1 || y0 >= y1) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// The device transform of the text's fill on the part: the text keeps the coordinates it has in the
// whole picture, the device shows it from the part's corner.
kest::gfx::Matrix PartTransform(const Rect& part) {
  kest::gfx::Matrix m;
  if (part.x != 0 || part.y != 0) m.Translate(static_cast<float>(-part.x), static_cast<float>(-part.y));
  return m;
}

// Moves the text to the picture; the bars keep their place (the mark rows are written from it).
void MoveTextToPicture(BarcodeLib::BarcodeRects& marks, const Rect& r) {
  kest::gfx::Matrix move;
  move.Translate(static_cast<float>(-r.x), static_cast<float>(-r.y));
  marks.path.Transform(&move);
}

// SymbolPicturePart of marks whose text is already moved to the picture.
Bitmap PictureOfMovedText(BarcodeLib::BarcodeRects& marks, const Rect& r, const Rect& part, bool lightOnDark) {
  Bitmap bitmap(part.width, part.height, PixelFormat::Rgb24);
  if (bitmap.IsNull()) return {};
  WriteMarkRows(bitmap, marks.Rects(), {r.x + part.x, r.y + part.y}, lightOnDark);
  kest::gfx::Graphics graphics(bitmap);
  graphics.SetTransform(PartTransform(part));
  marks.Fill(graphics, kest::gfx::SolidBrush(lightOnDark ? kest::gfx::kOpaqueWhite : kest::gfx::kOpaqueBlack));
  return bitmap;
}

// The rows of mono that the part spans, taken once for the spans of the text.
std::vector<uint8_t*> PartRows(Bitmap& mono, const Rect& part) {
  std::vector<uint8_t*> rows(static_cast<size_t>(part.height));
  for (int y = 0; y < part.height; ++y) rows[static_cast<size_t>(y)] = mono.Row(part.y + y);
  return rows;
}

// The whole bytes of 1-bit rows that hold the coverage's box, in the part's rows.
struct BoxBytes {
  int first;       // byte of the box's left edge
  int last;        // past the byte of its right edge
  int offset;      // pixels from the first byte's left edge to the box
  uint8_t inLast;  // the pixels of the last byte that lie in the picture (the rest is row padding)
};

BoxBytes BytesOfBox(const kest::gfx::FillCoverage& coverage, const Rect& part, int pictureWidth) {
  const int left = part.x + coverage.box.x;
  const int last = (left + coverage.box.width + 7) / 8;
  const int beyond = std::clamp(8 * last - pictureWidth, 0, 8);
  return {left / 8, last, left % 8, static_cast<uint8_t>(0xFFu << beyond)};
}

// The marks under the box: all white, all black, or both.
enum class Under : uint8_t { kWhite, kBlack, kMixed };

Under MarksUnderBox(const std::vector<uint8_t*>& rows, const kest::gfx::FillCoverage& coverage, const BoxBytes& bytes) {
  uint8_t all = 0xFF, any = 0x00;  // AND and OR of the pixels
  for (int y = coverage.box.y; y < coverage.box.Bottom(); ++y) {
    const uint8_t* row = rows[static_cast<size_t>(y)];
    for (int i = bytes.first; i + 1 < bytes.last; ++i) {
      all &= row[i];
      any |= row[i];
    }
    all &= static_cast<uint8_t>(row[bytes.last - 1] | ~bytes.inLast);
    any |= static_cast<uint8_t>(row[bytes.last - 1] & bytes.inLast);
  }
  return all == 0xFF ? Under::kWhite : any == 0x00 ? Under::kBlack : Under::kMixed;
}

// The counts of the picture whose marks are mono's and whose text the coverage (on the part) is.
Histogram CountsWithText(const Bitmap& mono, const std::vector<uint8_t*>& rows, const kest::gfx::FillCoverage& coverage,
                         const Rect& part, const CoveredLuminance& covered, Under under) {
  Histogram counts = MakeHistogram();
  CountMonoPixels(mono, 0, mono.Height(), 0, mono.Width(), counts);
  // Each covered pixel moves from its mark's count to its luminance under the text.
  int64_t coveredWhite = 0, coveredBlack = 0;
  if (under != Under::kMixed) {
    const std::array<uint8_t, 256>& luminance = under == Under::kWhite ? covered.overWhite : covered.overBlack;
    int64_t& moved = under == Under::kWhite ? coveredWhite : coveredBlack;
    for (int c = 1; c < 256; ++c) {
      moved += coverage.pixelsAt[c];
      counts[luminance[c]] += coverage.pixelsAt[c];
    }
  } else {
    for (const kest::gfx::CoverageSpan& s : coverage.spans) {
      const auto white = static_cast<int32_t>(WhiteInRow(rows[static_cast<size_t>(s.y)], part.x + s.x, part.x + s.x + s.length));
      const int32_t black = s.length - white;
      coveredWhite += white;
      coveredBlack += black;
      counts[covered.overWhite[s.coverage]] += white;
      counts[covered.overBlack[s.coverage]] += black;
    }
  }
  counts[255] -= static_cast<int32_t>(coveredWhite);
  counts[0] -= static_cast<int32_t>(coveredBlack);
  return counts;
}

// Writes the covered pixels at the threshold into the rows, whose other pixels (black and white)
// already are what the threshold makes of them.
void WriteCoveredSpans(const std::vector<uint8_t*>& rows, const kest::gfx::FillCoverage& coverage, const Rect& part,
                       const CoveredLuminance& covered, int threshold) {
  for (const kest::gfx::CoverageSpan& s : coverage.spans) {
    // 1 is white: a pixel over white stays white unless its luminance is below the threshold.
    const uint8_t overWhite = covered.overWhite[s.coverage] < threshold ? 0x00 : 0xFF;
    const uint8_t overBlack = covered.overBlack[s.coverage] < threshold ? 0x00 : 0xFF;
    uint8_t* row = rows[static_cast<size_t>(s.y)];
    ForEachSpanByte(part.x + s.x, part.x + s.x + s.length, [&](int i, uint8_t mask) {
      const uint8_t byte = row[i];
      const auto shown = static_cast<uint8_t>((byte & overWhite) | (~byte & overBlack));
      row[i] = static_cast<uint8_t>((byte & ~mask) | (shown & mask));
    });
  }
}

// Which pixels of the box turn dark at a threshold: those whose coverage is at least `from`, or with
// darkBelow those below it, as the luminance a fill leaves is monotone in its coverage.
struct CoverageCut {
  int from;  // 0..256
  bool darkBelow;
};

std::optional<CoverageCut> CutOf(const std::array<uint8_t, 256>& luminance, int threshold) {
  const auto dark = [&](int c) { return luminance[c] < threshold; };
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

// Writes the box's bytes, whose marks are all of one colour, from the plane at the threshold.
void WriteCoveredBox(const std::vector<uint8_t*>& rows, const kest::gfx::FillCoverage& coverage, const BoxBytes& bytes,
                     const CoverageCut& cut) {
  const auto count = static_cast<size_t>(bytes.last - bytes.first);
  std::vector<uint8_t> line(count * 8, 0);  // the box's row within its bytes, uncovered around it
  std::vector<uint8_t> dark(count * 8, 0);  // 1 where the pixel turns dark
  const auto width = static_cast<size_t>(coverage.box.width);
  const auto flip = static_cast<uint8_t>(cut.darkBelow ? 1 : 0);
  const auto from = static_cast<uint8_t>(std::min(cut.from, 255));
  const bool never = cut.from > 255;
  for (int y = 0; y < coverage.box.height; ++y) {
    std::memcpy(line.data() + bytes.offset, coverage.plane.data() + static_cast<size_t>(y) * width, width);
    for (size_t x = 0; x < line.size(); ++x)
      dark[x] = static_cast<uint8_t>((never ? 0 : line[x] >= from ? 1 : 0) ^ flip);
    uint8_t* row = rows[static_cast<size_t>(coverage.box.y + y)] + bytes.first;
    for (size_t i = 0; i < count; ++i) {
      uint64_t eight;
      std::memcpy(&eight, dark.data() + 8 * i, sizeof eight);
      // Gathers the low bit of byte k (pixel k) into bit 7 - k of the top byte; 1 is white.
      row[i] = static_cast<uint8_t>(~((eight * 0x8040201008040201ull) >> 56));
    }
    row[count - 1] |= static_cast<uint8_t>(~bytes.inLast);  // row padding stays white
  }
}

// Every pixel white, row padding included.
void WhitenAll(Bitmap& mono) {
  for (int y = 0; y < mono.Height(); ++y) std::memset(mono.Row(y), 0xFF, static_cast<size_t>(mono.Stride()));
}

}  // namespace

Bitmap SymbolPicturePart(BarcodeLib::BarcodeRects& marks, const Rect& r, const Rect& part, bool lightOnDark) {
  MoveTextToPicture(marks, r);
  return PictureOfMovedText(marks, r, part, lightOnDark);
}

Bitmap SymbolTextRaster(BarcodeLib::BarcodeRects& marks, const Rect& r, bool lightOnDark) {
  Bitmap mono(r.width, r.height, PixelFormat::Mono1);
  if (mono.IsNull()) return {};
  WriteMarkRows(mono, marks.Rects(), {r.x, r.y}, lightOnDark);
  const Rect part = TextPart(marks.path, r);
  MoveTextToPicture(marks, r);
  const CoveredLuminance& covered = CoveredLuminanceOf(lightOnDark);
  std::shared_ptr<const kest::gfx::FillCoverage> coverage;
  if (part.width > 0) {
    marks.path.SetFillMode(kest::gfx::FillMode::Winding);  // as the symbol's fill sets it
    coverage = kest::gfx::OpaqueFillCoverage(marks.path, PartTransform(part), kest::gfx::SmoothingMode::HighQuality,
                                             part.width, part.height);
  } else {
    coverage = std::make_shared<const kest::gfx::FillCoverage>();
  }
  if (coverage != nullptr) {
    const std::vector<uint8_t*> rows = PartRows(mono, part);
    const BoxBytes bytes = BytesOfBox(*coverage, part, r.width);
    const Under under = MarksUnderBox(rows, *coverage, bytes);
    const int threshold = AutoThreshold(CountsWithText(mono, rows, *coverage, part, covered, under));
    // Black (luminance 0) stays black unless the threshold darkens nothing; white never darkens.
    if (threshold <= 0) {
      WhitenAll(mono);
      return mono;
    }
    std::optional<CoverageCut> cut;
    if (under != Under::kMixed && !coverage->spans.empty())
      cut = CutOf(under == Under::kWhite ? covered.overWhite : covered.overBlack, threshold);
    if (cut)
      WriteCoveredBox(rows, *coverage, bytes, *cut);
    else
      WriteCoveredSpans(rows, *coverage, part, covered, threshold);
    return mono;
  }
  // A fill the coverage does not give: the part drawn in 24 bits and thresholded with the rest.
  Histogram counts = MakeHistogram();
  CountMonoPixels(mono, 0, part.y, 0, r.width, counts);
  CountMonoPixels(mono, part.y, part.Bottom(), 0, part.x, counts);
  CountMonoPixels(mono, part.y, part.Bottom(), part.Right(), r.width, counts);
  CountMonoPixels(mono, part.Bottom(), r.height, 0, r.width, counts);
  const Bitmap picture = PictureOfMovedText(marks, r, part, lightOnDark);
  if (picture.IsNull()) return {};
  const LuminanceRows luminance(picture);
  for (size_t i = 0; i < counts.size(); ++i) counts[i] += luminance.Counts()[i];
  const int threshold = AutoThreshold(counts);
  if (threshold <= 0) WhitenAll(mono);
  WriteThresholdRows(luminance, threshold, false, mono, {part.x, part.y});
  return mono;
}

}  // namespace orvane
