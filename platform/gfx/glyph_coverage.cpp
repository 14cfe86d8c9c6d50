#include "platform/gfx/glyph_coverage.h"

#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/gfx/fill_coverage.h"
#include "platform/gfx/glyph_outline_cache.h"
#include "platform/gfx/qt_convert.h"
#include "platform/gfx/shared_cache.h"

namespace kest::gfx {
namespace {

constexpr int kPhaseBits = 5;
constexpr int kPhases = 1 << kPhaseBits;  // positions within a pixel, each way
// A glyph whose box holds more pixels is filled with the rest of its text.
constexpr int kMaxGlyphPixels = 1 << 16;
constexpr std::size_t kMaxComposedPixels = std::size_t(1) << 22;
// Up to this many glyphs, each is checked against all others for pixels they share.
constexpr std::size_t kMaxGlyphsCompared = 64;
constexpr double kMaxOffset = 1e8;  // device units; beyond it a phase is no longer exact
constexpr std::size_t kSharedBytesPerShard = std::size_t(1) << 20;  // 16 MiB over the 16 shards
constexpr std::size_t kLocalBytes = std::size_t(4) << 20;           // a thread's own copies

struct GlyphKey {
  std::uint64_t outline;
  std::array<std::uint32_t, 4> linear;  // float bits of the map's linear part
  std::uint8_t phaseX;
  std::uint8_t phaseY;
  bool antialiased;
  std::uint8_t fillMode;
  std::array<std::uint8_t, 4> unused{};  // 0; no padding
  bool operator==(const GlyphKey&) const = default;
};

// A key as the four words it is made and compared as: the outline, the linear part two floats a word,
// then the phases, the antialiasing and the fill mode a byte each (and 0).
using Words = std::array<std::uint64_t, 4>;
constexpr std::uint64_t TwoFloats(std::uint32_t first, std::uint32_t second) {
  return first | std::uint64_t(second) << 32;
}
constexpr std::uint64_t PhasesAndFill(std::uint8_t phaseX, std::uint8_t phaseY, bool antialiased,
                                      std::uint8_t fillMode) {
  return phaseX | std::uint64_t(phaseY) << 8 | std::uint64_t(antialiased) << 16 | std::uint64_t(fillMode) << 24;
}
static_assert(sizeof(GlyphKey) == sizeof(Words) && std::has_unique_object_representations_v<GlyphKey>);
static_assert(std::endian::native == std::endian::little &&
              std::bit_cast<Words>(GlyphKey{7, {1, 2, 3, 4}, 5, 6, true, 1}) ==
                  Words{7, TwoFloats(1, 2), TwoFloats(3, 4), PhasesAndFill(5, 6, true, 1)});

// x == y without a branch a word.
bool SameWords(const Words& x, const Words& y) {
  return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) == 0;
}

struct GlyphKeyHash {
  std::size_t operator()(const GlyphKey& k) const {
    std::uint64_t h = k.outline * 0x9E3779B97F4A7C15ull;
    for (std::uint32_t v : k.linear) h = (h ^ v) * 0x100000001B3ull;
    h = (h ^ (std::uint32_t(k.phaseX) | std::uint32_t(k.phaseY) << 8 | std::uint32_t(k.antialiased) << 16 |
              std::uint32_t(k.fillMode) << 17)) *
        0x100000001B3ull;
    return std::size_t(h ^ (h >> 31));
  }
};

}  // namespace

// A glyph's coverage at one phase: the plane of a box placed from the whole pixel the glyph's origin
// lies in.
struct GlyphCoverage {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> plane;
  // The pixels of the plane at each coverage it holds but 0, in rising coverage, then entries of
  // coverage 0 and no pixels up to a multiple of kCountsAtOnce.
  static constexpr std::size_t kCountsAtOnce = 8;
  struct Count {
    std::uint32_t coverage;
    std::uint32_t pixels;
  };
  std::vector<Count> counts;
};

namespace {

struct GlyphCost {
  std::size_t operator()(const GlyphKey&, const GlyphCoverage& c) const {
    return sizeof(GlyphKey) + sizeof(GlyphCoverage) + c.plane.size() + c.counts.size() * sizeof(GlyphCoverage::Count) +
           64;
  }
};

using SharedGlyphs = SharedCache<GlyphKey, GlyphCoverage, GlyphKeyHash, kSharedBytesPerShard, GlyphCost>;

// A thread keeps the masks of a glyph for this many cuts, the latest last.
constexpr std::size_t kMasksKept = 8;
// A row of a mask this wide, moved by up to 7 pixels, fits in a word.
constexpr int kWordMaskWidth = 57;

}  // namespace

// The pixels of a glyph's plane covered at least `from`, in 1-bit rows of (width + 7) / 8 bytes, the
// leftmost pixel in the high bit; for a glyph of up to kWordMaskWidth pixels also a word a row, the
// leftmost pixel in bit 63.
struct GlyphMask {
  int from;
  std::vector<std::uint8_t> bits;
  std::vector<std::uint64_t> words;
};

// A glyph's coverage as a thread keeps it, with the masks it wrote (the one written last at lastMask).
struct KeptGlyph {
  std::shared_ptr<const GlyphCoverage> coverage;
  std::vector<GlyphMask> masks;
  std::size_t lastMask = 0;
};

namespace {

// A thread's own copies of the glyphs it drew: a hit costs no lock and no shared count. Only emptied
// between compositions, so that what one composition found stays alive until it is done. Before the
// map, a direct-mapped front of the keys found last: a hit there costs a compare of the whole key.
class LocalGlyphs {
 public:
  KeptGlyph* Find(const Words& key) {
    std::array<FrontEntry, 2>& set = front_[FrontSet(key)];
    if (SameWords(set[0].key, key)) return set[0].kept;
    if (SameWords(set[1].key, key)) {
      std::swap(set[0], set[1]);
      return set[0].kept;
    }
    const auto it = map_.find(std::bit_cast<GlyphKey>(key));
    if (it == map_.end()) return nullptr;
    Remember(set, key, &it->second);
    return &it->second;
  }
  KeptGlyph* Keep(const GlyphKey& key, std::shared_ptr<const GlyphCoverage> coverage) {
    bytes_ += GlyphCost{}(key, *coverage);
    KeptGlyph* kept = &map_.emplace(key, KeptGlyph{std::move(coverage), {}, 0}).first->second;
    const Words words = std::bit_cast<Words>(key);
    Remember(front_[FrontSet(words)], words, kept);
    return kept;
  }
  void Count(std::size_t bytes) { bytes_ += bytes; }
  void StayWithinBudget() {
    if (bytes_ <= kLocalBytes) return;
    front_.fill({});
    map_.clear();
    bytes_ = 0;
  }

 private:
  static constexpr int kFrontBits = 8;  // sets of two keys, the one found last first
  struct FrontEntry {
    Words key{0, 0, 0, ~std::uint64_t(0)};  // empty: no key's last word
    KeptGlyph* kept = nullptr;
  };
  // The glyphs of a text mostly share their map and differ in outline (ids counted up) and phases:
  // those as one number, spread by Fibonacci hashing.
  static std::size_t FrontSet(const Words& key) {
    const std::uint64_t mixed = key[0] << 16 | (key[3] & 0xFFFF);
    return std::size_t((mixed * 0x9E3779B97F4A7C15ull) >> (64 - kFrontBits));
  }
  static void Remember(std::array<FrontEntry, 2>& set, const Words& key, KeptGlyph* kept) {
    set[1] = set[0];
    set[0] = {key, kept};
  }

  std::array<std::array<FrontEntry, 2>, std::size_t(1) << kFrontBits> front_{};
  std::unordered_map<GlyphKey, KeptGlyph, GlyphKeyHash> map_;
  std::size_t bytes_ = 0;
};

LocalGlyphs& Local() {
  thread_local LocalGlyphs local;
  return local;
}

// std::llround of v, |v| < 2^52, without a library call: v less its whole part is exact there.
long long RoundHalfAway(double v) {
  const auto whole = static_cast<long long>(v);  // towards zero
  const double rest = v - static_cast<double>(whole);
  return whole + (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0);
}

// The glyph filled at its phase: its outline mapped by the key's linear part, moved by the phase.
std::shared_ptr<const GlyphCoverage> FillGlyph(const GlyphOutline& outline, const GlyphKey& key) {
  auto out = std::make_shared<GlyphCoverage>();
  if (outline.points.empty()) return out;
  const auto linear = [&](int i) { return double(std::bit_cast<float>(key.linear[std::size_t(i)])); };
  const double l11 = linear(0), l12 = linear(1), l21 = linear(2), l22 = linear(3);
  const double px = double(key.phaseX) / kPhases, py = double(key.phaseY) / kPhases;
  std::vector<std::array<double, 2>> mapped(outline.points.size());
  double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
  for (std::size_t i = 0; i < mapped.size(); ++i) {
    const PointF p = outline.points[i];
    const double x = p.x * l11 + p.y * l21 + px, y = p.x * l12 + p.y * l22 + py;
    mapped[i] = {x, y};
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  if (!(std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY))) return nullptr;
  const double left = std::floor(minX) - 1, top = std::floor(minY) - 1;
  const double width = std::ceil(maxX) + 1 - left, height = std::ceil(maxY) + 1 - top;
  if (width * height > kMaxGlyphPixels) return nullptr;
  std::vector<PointF> local(mapped.size());
  for (std::size_t i = 0; i < mapped.size(); ++i) local[i] = {float(mapped[i][0] - left), float(mapped[i][1] - top)};
  const Path shape(local, outline.types, FillMode(key.fillMode));
  const QPainterPath piece = ToQPainterPath(shape);
  FillCoverage captured;
  if (!CaptureFillCoverage({&piece, 1}, QTransform(), key.antialiased, int(width), int(height), captured))
    return nullptr;
  const Rect& box = captured.box;
  if (captured.plane.size() != std::size_t(box.width) * std::size_t(box.height)) return nullptr;
  if (captured.spans.empty()) return out;
  // The plane trimmed to the covered pixels.
  int x0 = box.Right(), x1 = box.x;
  for (const CoverageSpan& span : captured.spans) {
    x0 = std::min(x0, span.x);
    x1 = std::max(x1, span.x + span.length);
  }
  const int y0 = captured.spans.front().y, y1 = captured.spans.back().y + 1;
  out->left = int(left) + x0;
  out->top = int(top) + y0;
  out->width = x1 - x0;
  out->height = y1 - y0;
  out->plane.resize(std::size_t(out->width) * std::size_t(out->height));
  for (int y = y0; y < y1; ++y)
    std::memcpy(out->plane.data() + std::size_t(y - y0) * std::size_t(out->width),
                captured.plane.data() + std::size_t(y - box.y) * std::size_t(box.width) + std::size_t(x0 - box.x),
                std::size_t(out->width));
  std::array<std::uint32_t, 256> counts{};
  for (const std::uint8_t c : out->plane) ++counts[c];
  for (std::uint32_t c = 1; c < 256; ++c)
    if (counts[c] != 0) out->counts.push_back({c, counts[c]});
  out->counts.resize((out->counts.size() + GlyphCoverage::kCountsAtOnce - 1) / GlyphCoverage::kCountsAtOnce *
                     GlyphCoverage::kCountsAtOnce);
  return out;
}

// The glyph the thread does not keep, from those all threads keep or filled.
KeptGlyph* KeepCoverageOf(const GlyphOutline& outline, const GlyphKey& key, LocalGlyphs& local) {
  static SharedGlyphs shared;
  std::shared_ptr<const GlyphCoverage> found = shared.Find(key);
  if (found == nullptr) {
    found = FillGlyph(outline, key);
    if (found == nullptr) return nullptr;
    found = shared.Insert(key, std::move(found));
  }
  return local.Keep(key, std::move(found));
}

// to[i] += from[i] for count bytes, up to full coverage: eight at a time in a word, the carry of each
// byte kept from the next.
std::uint64_t AddEight(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7Full, kHigh = 0x8080808080808080ull;
  const std::uint64_t sum = ((a & kLow) + (b & kLow)) ^ ((a ^ b) & kHigh);  // each byte modulo 256
  const std::uint64_t over = ((a & b) | ((a | b) & ~sum)) & kHigh;        // the bytes that passed 255
  return sum | ((over >> 7) * 0xFF);
}

void AddCoverage(std::uint8_t* to, const std::uint8_t* from, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t a, b;
    std::memcpy(&a, to + i, 8);
    std::memcpy(&b, from + i, 8);
    a = AddEight(a, b);
    std::memcpy(to + i, &a, 8);
  }
  // The last few bytes one by one: a word read back from bytes just written to it would wait on them.
  for (; i < count; ++i) to[i] = std::uint8_t(std::min(255, to[i] + from[i]));
}

// count bytes from `from` to `to`: rows of a glyph are a few bytes, copied without a library call.
void CopyRow(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
  if (count > 16) {
    std::memcpy(to, from, count);
    return;
  }
  std::uint64_t a = 0, b = 0;
  if (count >= 8) {
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + count - 8, 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + count - 8, &b, 8);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
}

// The glyph's coverage at device pixel (x, y) of its box, the rest of its row after it.
const std::uint8_t* CoverageAt(const PlacedGlyph& g, int x, int y) {
  return g.coverage->plane.data() + std::size_t(y - g.box.y) * std::size_t(g.box.width) + std::size_t(x - g.box.x);
}

// The glyphs' kept coverage at their places on the device, those that cover nothing left out; the
// thread's kept glyphs stay alive until the next call. False where one cannot be kept.
bool PlaceGlyphs(std::span<const PathGlyph> glyphs, FillMode fillMode, const Matrix& transform, bool antialiased,
                 std::vector<PlacedGlyph>& placed) {
  LocalGlyphs& local = Local();
  local.StayWithinBudget();
  // Room for every glyph, cut to those placed at the end.
  placed.resize(glyphs.size());
  PlacedGlyph* next = placed.data();
  const auto placedUpTo = [&](bool whole) {
    placed.resize(std::size_t(next - placed.data()));
    return whole;
  };
  const double m11 = transform.M11(), m12 = transform.M12(), m21 = transform.M21(), m22 = transform.M22();
  // The key's part from the linear part of the glyph's place then transform, worked out again only for
  // a place whose linear part differs in its bits from the glyph's before.
  Words linearPlace{};
  std::uint64_t linear01 = 0, linear23 = 0;
  bool linearKnown = false;
  const std::uint64_t fill = PhasesAndFill(0, 0, antialiased, std::uint8_t(fillMode));
  for (const PathGlyph& g : glyphs) {
    const auto [p11, p12, p21, p22, pdx, pdy] = g.place;
    const Words bits{std::bit_cast<std::uint64_t>(p11), std::bit_cast<std::uint64_t>(p12),
                     std::bit_cast<std::uint64_t>(p21), std::bit_cast<std::uint64_t>(p22)};
    if (!linearKnown || !SameWords(bits, linearPlace)) {
      linear01 = TwoFloats(std::bit_cast<std::uint32_t>(float(p11 * m11 + p12 * m21)),
                           std::bit_cast<std::uint32_t>(float(p11 * m12 + p12 * m22)));
      linear23 = TwoFloats(std::bit_cast<std::uint32_t>(float(p21 * m11 + p22 * m21)),
                           std::bit_cast<std::uint32_t>(float(p21 * m12 + p22 * m22)));
      linearPlace = bits;
      linearKnown = true;
    }
    const double dx = pdx * m11 + pdy * m21 + transform.Dx(), dy = pdx * m12 + pdy * m22 + transform.Dy();
    if (!(std::abs(dx) < kMaxOffset && std::abs(dy) < kMaxOffset)) return placedUpTo(false);
    const long long sx = RoundHalfAway(dx * kPhases), sy = RoundHalfAway(dy * kPhases);
    const Words key{g.outline->id, linear01, linear23,
                    fill | PhasesAndFill(std::uint8_t(sx & (kPhases - 1)), std::uint8_t(sy & (kPhases - 1)), false, 0)};
    KeptGlyph* kept = local.Find(key);
    if (kept == nullptr) kept = KeepCoverageOf(*g.outline, std::bit_cast<GlyphKey>(key), local);
    if (kept == nullptr) return placedUpTo(false);
    const GlyphCoverage* coverage = kept->coverage.get();
    if (coverage->plane.empty()) continue;
    // The whole pixel the origin lies in (a shift of a signed number rounds down).
    const int x = int(sx >> kPhaseBits), y = int(sy >> kPhaseBits);
    const Rect box{x + coverage->left, y + coverage->top, coverage->width, coverage->height};
    *next++ = {coverage, kept, box, box};
  }
  return placedUpTo(true);
}

// The figures of path that are no glyph's, in their order.
Path FiguresBesideGlyphs(const Path& path) {
  Path rest(path.GetFillMode());
  std::size_t next = 0;
  const auto take = [&](std::size_t end) {
    if (end > next) rest.AddPath(path.Part(next, end - next));
  };
  for (const PathGlyph& g : path.Glyphs()) {
    take(std::size_t(g.first));
    next = std::max(next, std::size_t(g.first) + std::size_t(g.count));
  }
  take(path.Points().size());
  return rest;
}

// No pixel covered, out's room kept.
void ClearCoverage(FillCoverage& out) {
  out.spans.clear();
  out.plane.clear();
  out.box = {};
  out.pixelsAt.fill(0);
}

// The counts of the composed plane of box, and the plane itself, or its spans where it is too large
// to keep; counted, when not null, holds the plane's counts already. plane receives out's room for
// the next composition.
void CollectComposed(std::vector<std::uint8_t>& plane, const Rect& box, const std::array<std::int32_t, 256>* counted,
                     FillCoverage& out) {
  ClearCoverage(out);
  out.box = box;
  const std::size_t pixels = std::size_t(box.width) * std::size_t(box.height);
  if (pixels <= std::size_t(FillCoverage::kMaxPlanePixels) && counted != nullptr) {
    out.plane.swap(plane);
    out.pixelsAt = *counted;
    return;
  }
  if (pixels <= std::size_t(FillCoverage::kMaxPlanePixels)) {
    out.plane.swap(plane);
    // Eight pixels at a time, most of them uncovered (counted below), into four sets of counts: equal
    // neighbours then add to different counts instead of waiting on one.
    const std::uint8_t* p = out.plane.data();
    std::array<std::array<std::int32_t, 256>, 4> lanes{};
    std::size_t i = 0;
    for (std::uint64_t eight = 0; i + 8 <= pixels; i += 8) {
      std::memcpy(&eight, p + i, 8);
      if (eight == 0) continue;
      for (std::size_t k = 0; k < 8; ++k) ++lanes[k & 3][p[i + k]];
    }
    for (; i < pixels; ++i) ++lanes[0][p[i]];
    for (int c = 1; c < 256; ++c) out.pixelsAt[c] = lanes[0][c] + lanes[1][c] + lanes[2][c] + lanes[3][c];
  } else {
    out.plane.swap(plane);
    ForEachSpan(out, [&](const CoverageSpan& s) {
      out.spans.push_back(s);
      out.pixelsAt[s.coverage] += s.length;
    });
    out.plane.swap(plane);
    out.plane.clear();
  }
  out.pixelsAt[0] = box.width * box.height;
  for (int c = 1; c < 256; ++c) out.pixelsAt[0] -= out.pixelsAt[c];
}

// True where boxes a and b share a pixel.
bool BoxesMeet(const Rect& a, const Rect& b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

// The pixels boxes that meet share.
Rect SharedBox(const Rect& a, const Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  return Rect{x0, y0, std::min(a.Right(), b.Right()) - x0, std::min(a.Bottom(), b.Bottom()) - y0};
}

// The coverage of placed glyphs and of the figures others (none when null) filled under transform.
bool ComposePlaced(const std::vector<PlacedGlyph>& placed, const Path* others, const Matrix& transform,
                   bool antialiased, int width, int height, FillCoverage& out) {
  thread_local FillCoverage rest;
  rest.spans.clear();
  if (others != nullptr && !others->IsEmpty() &&
      !CaptureFillCoverage(std::vector<QPainterPath>{ToQPainterPath(*others)}, ToQTransform(transform), antialiased,
                           width, height, rest))
    return false;
  // The box of everything, within the device.
  int left = width, top = height, right = 0, bottom = 0;
  const auto extend = [&](int x0, int y0, int x1, int y1) {
    left = std::min(left, std::max(x0, 0));
    top = std::min(top, std::max(y0, 0));
    right = std::max(right, std::min(x1, width));
    bottom = std::max(bottom, std::min(y1, height));
  };
  for (const PlacedGlyph& p : placed) extend(p.box.x, p.box.y, p.box.Right(), p.box.Bottom());
  if (!rest.spans.empty()) extend(rest.box.x, rest.box.y, rest.box.Right(), rest.box.Bottom());
  if (left >= right || top >= bottom) {
    ClearCoverage(out);
    return true;
  }
  const Rect box{left, top, right - left, bottom - top};
  const std::size_t pixels = std::size_t(box.width) * std::size_t(box.height);
  if (pixels > kMaxComposedPixels) return false;
  thread_local std::vector<std::uint8_t> plane;
  plane.assign(pixels, 0);  // handed on to out when out keeps its plane
  const auto at = [&](int x, int y) {
    return plane.data() + std::size_t(y - box.y) * std::size_t(box.width) + std::size_t(x - box.x);
  };
  // Glyphs whose boxes meet have their coverages added; one that no other coverage reaches is copied
  // in. Where every glyph lies within the box, no other figure is filled and no pixel lies in three
  // glyphs' boxes, the counts are those kept with the glyphs, mended where two of them meet.
  thread_local std::vector<std::uint8_t> alone;
  thread_local std::vector<std::pair<std::uint32_t, std::uint32_t>> meeting;
  const bool compared = placed.size() <= kMaxGlyphsCompared;
  alone.assign(placed.size(), compared ? 1 : 0);
  meeting.clear();
  bool counted = compared && rest.spans.empty();
  for (std::size_t i = 0; compared && i < placed.size(); ++i) {
    const Rect& a = placed[i].box;
    if (a.x < box.x || a.y < box.y || a.Right() > box.Right() || a.Bottom() > box.Bottom()) counted = false;
    if (!rest.spans.empty() && BoxesMeet(a, rest.box)) alone[i] = 0;
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      if (!BoxesMeet(a, placed[j].box)) continue;
      alone[i] = alone[j] = 0;
      meeting.emplace_back(std::uint32_t(i), std::uint32_t(j));
    }
  }
  // The pixels two glyphs that meet share.
  const auto shared = [&](const std::pair<std::uint32_t, std::uint32_t>& m) {
    return SharedBox(placed[m.first].box, placed[m.second].box);
  };
  for (std::size_t k = 0; counted && k < meeting.size(); ++k)
    for (std::size_t l = k + 1; counted && l < meeting.size(); ++l)
      if (BoxesMeet(shared(meeting[k]), shared(meeting[l]))) counted = false;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const PlacedGlyph& p = placed[i];
    const int x0 = std::max(p.box.x, box.x), x1 = std::min(p.box.Right(), box.Right());
    if (x0 >= x1) continue;
    for (int y = std::max(p.box.y, box.y); y < std::min(p.box.Bottom(), box.Bottom()); ++y) {
      const std::uint8_t* from = CoverageAt(p, x0, y);
      if (alone[i] != 0)
        CopyRow(at(x0, y), from, std::size_t(x1 - x0));
      else
        AddCoverage(at(x0, y), from, x1 - x0);
    }
  }
  for (const CoverageSpan& s : rest.spans) {
    std::uint8_t* to = at(s.x, s.y);
    for (int i = 0; i < s.length; ++i) to[i] = std::uint8_t(std::min(255, to[i] + s.coverage));
  }
  std::array<std::int32_t, 256> counts{};
  if (counted) {
    for (const PlacedGlyph& p : placed)
      for (const GlyphCoverage::Count& count : p.coverage->counts) counts[count.coverage] += std::int32_t(count.pixels);
    // A pixel two glyphs share holds their sum, not the coverage of each.
    for (const auto& m : meeting) {
      const Rect r = shared(m);
      const PlacedGlyph& a = placed[m.first];
      const PlacedGlyph& b = placed[m.second];
      for (int y = r.y; y < r.Bottom(); ++y)
        for (int x = r.x; x < r.Right(); ++x) {
          --counts[*CoverageAt(a, x, y)];
          --counts[*CoverageAt(b, x, y)];
          ++counts[*at(x, y)];
        }
    }
    std::int64_t covered = 0;
    for (int c = 1; c < 256; ++c) covered += counts[c];
    counts[0] = std::int32_t(std::int64_t(box.width) * box.height - covered);
  }
  CollectComposed(plane, box, counted ? &counts : nullptr, out);
  return true;
}

// The coverage of glyphs and of the figures others (none when null) filled under transform.
bool Compose(std::span<const PathGlyph> glyphs, FillMode fillMode, const Path* others, const Matrix& transform,
             bool antialiased, int width, int height, FillCoverage& out) {
  if (glyphs.empty() || width <= 0 || height <= 0) return false;
  thread_local std::vector<PlacedGlyph> placed;
  return PlaceGlyphs(glyphs, fillMode, transform, antialiased, placed) &&
         ComposePlaced(placed, others, transform, antialiased, width, height, out);
}

}  // namespace

bool ComposeGlyphCoverage(const Path& path, const Matrix& transform, bool antialiased, int width, int height,
                          FillCoverage& out) {
  if (path.Glyphs().empty()) return false;
  const Path others = FiguresBesideGlyphs(path);
  return Compose(path.Glyphs(), path.GetFillMode(), &others, transform, antialiased, width, height, out);
}

bool ComposeGlyphs(std::span<const PathGlyph> glyphs, FillMode fillMode, const Matrix& transform, bool antialiased,
                   int width, int height, FillCoverage& out) {
  return Compose(glyphs, fillMode, nullptr, transform, antialiased, width, height, out);
}

bool ComposePlacedGlyphs(const PlacedGlyphs& glyphs, int width, int height, FillCoverage& out) {
  return glyphs.whole && width > 0 && height > 0 && ComposePlaced(glyphs.placed, nullptr, {}, true, width, height, out);
}

namespace {

// The glyph's mask at from other than the one it wrote last: kept or made.
const GlyphMask& OtherMaskOf(KeptGlyph& kept, int from) {
  std::vector<GlyphMask>& masks = kept.masks;
  for (std::size_t i = 0; i < masks.size(); ++i)
    if (masks[i].from == from) {
      kept.lastMask = i;
      return masks[i];
    }
  if (masks.size() >= kMasksKept) masks.erase(masks.begin());
  const GlyphCoverage& c = *kept.coverage;
  const std::size_t rowBytes = (std::size_t(c.width) + 7) / 8;
  GlyphMask mask{from, std::vector<std::uint8_t>(rowBytes * std::size_t(c.height), 0), {}};
  for (int y = 0; y < c.height; ++y) {
    const std::uint8_t* row = c.plane.data() + std::size_t(y) * std::size_t(c.width);
    std::uint8_t* to = mask.bits.data() + std::size_t(y) * rowBytes;
    for (int x = 0; x < c.width; ++x)
      if (row[x] >= from) to[x >> 3] = std::uint8_t(to[x >> 3] | (0x80u >> (x & 7)));
  }
  if (c.width <= kWordMaskWidth) {
    mask.words.resize(std::size_t(c.height));
    for (std::size_t y = 0; y < mask.words.size(); ++y) {
      std::uint64_t word = 0;
      for (std::size_t k = 0; k < rowBytes; ++k) word |= std::uint64_t(mask.bits[y * rowBytes + k]) << (56 - 8 * k);
      mask.words[y] = word;
    }
  }
  Local().Count(mask.bits.size() + mask.words.size() * sizeof(std::uint64_t) + sizeof(GlyphMask));
  kept.lastMask = masks.size();
  return masks.emplace_back(std::move(mask));
}

const GlyphMask& MaskOf(KeptGlyph& kept, int from) {
  if (kept.lastMask < kept.masks.size() && kept.masks[kept.lastMask].from == from) return kept.masks[kept.lastMask];
  return OtherMaskOf(kept, from);
}

// The mask's bits of columns [start, start + 8) of a row of rowBytes bytes, 0 outside the row.
unsigned MaskByteAt(const std::uint8_t* row, int rowBytes, int start) {
  const int first = start >> 3;  // floor
  const auto at = [&](int i) { return i >= 0 && i < rowBytes ? unsigned(row[i]) : 0u; };
  return ((at(first) << 8 | at(first + 1)) << (start & 7) >> 8) & 0xFFu;
}

// The glyph's mask at from into the rows (of rowBytes bytes each): set or clear.
template <bool kSet>
void WriteMask(const PlacedGlyph& p, int from, std::span<std::uint8_t* const> rows, int rowBytes, int offset) {
  const auto write = [](std::uint8_t& to, unsigned bits) {
    to = kSet ? std::uint8_t(to | bits) : std::uint8_t(to & ~bits);
  };
  if (p.visible.width == 0) return;
  const GlyphMask& mask = MaskOf(*p.kept, from);
  const std::size_t maskBytes = (std::size_t(p.box.width) + 7) / 8;
  const int x = p.box.x + offset;
  if (!mask.words.empty() && rowBytes >= 8) {
    // A word of the rows a mask row, from the byte of the glyph's left edge, the rows' first byte where
    // the glyph starts before them or their last eight bytes nearer their end; the visible columns'
    // bits alone (the bytes past the glyph take none).
    static_assert(std::endian::native == std::endian::little);
    const int start = std::clamp(x >> 3, 0, rowBytes - 8);
    const int shift = x - 8 * start;  // -64 < shift < 64: the visible pixels lie in the rows
    const int x0 = p.visible.x + offset - 8 * start, x1 = p.visible.Right() + offset - 8 * start;
    const std::uint64_t window = (~std::uint64_t(0) >> x0) & (~std::uint64_t(0) << (64 - x1));
    const int bottom = p.visible.Bottom();
    const auto writeRows = [&](auto moved) {
      const std::uint64_t* words = mask.words.data() + std::size_t(p.visible.y - p.box.y);
      const auto writeRow = [&](int y, std::uint64_t maskRow) {
        std::uint8_t* to = rows[std::size_t(y)] + start;
        const std::uint64_t bits = __builtin_bswap64(moved(maskRow));
        std::uint64_t word;
        std::memcpy(&word, to, sizeof word);
        word = kSet ? word | bits : word & ~bits;
        std::memcpy(to, &word, sizeof word);
      };
      int y = p.visible.y;
      for (; y + 2 <= bottom; y += 2, words += 2) {
        writeRow(y, words[0]);
        writeRow(y + 1, words[1]);
      }
      if (y < bottom) writeRow(y, words[0]);
    };
    if (p.visible == p.box)
      writeRows([shift](std::uint64_t w) { return w >> shift; });
    else if (shift >= 0)
      writeRows([shift, window](std::uint64_t w) { return (w >> shift) & window; });
    else
      writeRows([left = -shift, window](std::uint64_t w) { return (w << left) & window; });
    return;
  }
  if (p.visible != p.box) {
    // Cut off by the device: each byte of the visible pixels gathered from the mask.
    const int x0 = p.visible.x + offset, x1 = p.visible.Right() + offset;
    for (int y = p.visible.y; y < p.visible.Bottom(); ++y) {
      std::uint8_t* to = rows[std::size_t(y)];
      const std::uint8_t* bits = mask.bits.data() + std::size_t(y - p.box.y) * maskBytes;
      for (int i = x0 >> 3; i <= (x1 - 1) >> 3; ++i) {
        const int head = std::max(x0 - 8 * i, 0), tail = std::max(8 * i + 8 - x1, 0);
        const unsigned window = (0xFFu >> head) & (0xFFu << tail);
        write(to[i], MaskByteAt(bits, int(maskBytes), 8 * i - x) & window);
      }
    }
    return;
  }
  const int shift = x & 7;
  // The mask's last byte reaches into one more byte of the rows.
  const bool spills = shift + p.box.width > int(8 * maskBytes);
  for (int y = 0; y < p.box.height; ++y) {
    std::uint8_t* to = rows[std::size_t(p.box.y + y)] + (x >> 3);
    const std::uint8_t* bits = mask.bits.data() + std::size_t(y) * maskBytes;
    unsigned carry = 0;
    for (std::size_t k = 0; k < maskBytes; ++k) {
      write(to[k], carry | unsigned(bits[k]) >> shift);
      carry = (unsigned(bits[k]) << (8 - shift)) & 0xFFu;
    }
    if (spills) write(to[maskBytes], carry);
  }
}

}  // namespace

bool PlaceTextGlyphs(std::span<const PathGlyph> glyphs, FillMode fillMode, const Matrix& transform, bool antialiased,
                     int width, int height, PlacedGlyphs& out) {
  out.whole = false;
  if (glyphs.empty() || width <= 0 || height <= 0) return false;
  std::vector<PlacedGlyph>& placed = out.placed;
  if (!PlaceGlyphs(glyphs, fillMode, transform, antialiased, placed)) return false;
  out.whole = true;
  // The device's part of each box.
  int left = width, top = height, right = 0, bottom = 0;  // of the shown boxes
  for (PlacedGlyph& p : placed) {
    const int x0 = std::max(p.box.x, 0), y0 = std::max(p.box.y, 0);
    const int x1 = std::min(p.box.Right(), width), y1 = std::min(p.box.Bottom(), height);
    p.visible = x0 < x1 && y0 < y1 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
    if (p.visible.width == 0) continue;
    left = std::min(left, x0);
    top = std::min(top, y0);
    right = std::max(right, x1);
    bottom = std::max(bottom, y1);
  }
  const bool shown = left < right;
  out.shown = shown ? Rect{left, top, right - left, bottom - top} : Rect{};
  if (!shown || placed.size() > kMaxGlyphsCompared) return false;
  out.meeting.clear();
  bool rightwards = true;  // each glyph's box starts at or right of the one before
  for (std::size_t i = 1; i < placed.size(); ++i)
    if (placed[i].box.x < placed[i - 1].box.x) rightwards = false;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const Rect& a = placed[i].visible;
      const Rect& b = placed[j].visible;
      // Rightwards, no box after one that starts past a's right edge reaches a.
      if (rightwards && placed[j].box.x >= placed[i].box.Right()) break;
      if (!BoxesMeet(a, b)) continue;
      out.meeting.push_back({std::uint32_t(i), std::uint32_t(j), SharedBox(a, b)});
    }
  }
  // No pixel in three boxes.
  for (std::size_t k = 0; k < out.meeting.size(); ++k)
    for (std::size_t l = k + 1; l < out.meeting.size(); ++l)
      if (BoxesMeet(out.meeting[k].shared, out.meeting[l].shared)) return false;
  return true;
}

SharedPlanes PlanesOf(const PlacedGlyphs& glyphs, const MeetingGlyphs& pair) {
  const PlacedGlyph& a = glyphs.placed[pair.first];
  const PlacedGlyph& b = glyphs.placed[pair.second];
  return {CoverageAt(a, pair.shared.x, pair.shared.y), CoverageAt(b, pair.shared.x, pair.shared.y),
          std::size_t(a.box.width), std::size_t(b.box.width)};
}

void AddCoverageCounts(const PlacedGlyph& glyph, std::array<std::uint32_t, 256>& pixelsAt) {
  // The glyph's few coverages, eight at a time (each coverage but 0 once, so the adds do not wait on
  // each other; those of no pixels add nothing).
  const std::vector<GlyphCoverage::Count>& counts = glyph.coverage->counts;
  static_assert(GlyphCoverage::kCountsAtOnce == 8);
  for (const GlyphCoverage::Count* c = counts.data(); c != counts.data() + counts.size(); c += 8) {
    pixelsAt[c[0].coverage] += c[0].pixels;
    pixelsAt[c[1].coverage] += c[1].pixels;
    pixelsAt[c[2].coverage] += c[2].pixels;
    pixelsAt[c[3].coverage] += c[3].pixels;
    pixelsAt[c[4].coverage] += c[4].pixels;
    pixelsAt[c[5].coverage] += c[5].pixels;
    pixelsAt[c[6].coverage] += c[6].pixels;
    pixelsAt[c[7].coverage] += c[7].pixels;
  }
  if (glyph.visible == glyph.box) return;
  // Less the pixels off the device (those of coverage 0 taken off entry 0, which counts nothing).
  const Rect& b = glyph.box;
  const Rect& v = glyph.visible;
  const auto rowOf = [&](int y) { return CoverageAt(glyph, b.x, y); };
  const auto take = [&](const std::uint8_t* from, const std::uint8_t* to) {
    for (; from < to; ++from) --pixelsAt[*from];
  };
  if (v.width == 0) {
    take(rowOf(b.y), rowOf(b.Bottom()));
    return;
  }
  take(rowOf(b.y), rowOf(v.y));
  take(rowOf(v.Bottom()), rowOf(b.Bottom()));
  const int left = v.x - b.x, right = v.Right() - b.x;
  for (const std::uint8_t* row = rowOf(v.y); row < rowOf(v.Bottom()); row += b.width) {
    take(row, row + left);
    take(row + right, row + b.width);
  }
}

void WriteCoveredBits(const PlacedGlyph& glyph, int from, bool set, std::span<std::uint8_t* const> rows, int rowBytes,
                      int offset) {
  if (set)
    WriteMask<true>(glyph, from, rows, rowBytes, offset);
  else
    WriteMask<false>(glyph, from, rows, rowBytes, offset);
}

}  // namespace kest::gfx
