#include "platform/gfx/glyph_coverage.h"

#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/gfx/fill_coverage.h"
#include "platform/gfx/glyph_outline_cache.h"
#include "platform/gfx/qt_convert.h"
#include "platform/gfx/shared_cache.h"

namespace kest::gfx {
namespace {

constexpr int kPhases = 32;  // positions within a pixel, each way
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
  bool operator==(const GlyphKey&) const = default;
};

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

// A glyph's coverage at one phase: the plane of a box placed from the whole pixel the glyph's origin
// lies in.
struct GlyphCoverage {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> plane;
  // The pixels of the plane at each coverage it holds but 0: coverage << 24 | pixels.
  std::vector<std::uint32_t> counts;
};

struct GlyphCost {
  std::size_t operator()(const GlyphKey&, const GlyphCoverage& c) const {
    return sizeof(GlyphKey) + sizeof(GlyphCoverage) + c.plane.size() + c.counts.size() * sizeof(std::uint32_t) + 64;
  }
};

using SharedGlyphs = SharedCache<GlyphKey, GlyphCoverage, GlyphKeyHash, kSharedBytesPerShard, GlyphCost>;

// A thread's own copies of the glyphs it drew: a hit costs no lock and no shared count. Only emptied
// between compositions, so that what one composition found stays alive until it is done.
class LocalGlyphs {
 public:
  const GlyphCoverage* Find(const GlyphKey& key) const {
    const auto it = map_.find(key);
    return it == map_.end() ? nullptr : it->second.get();
  }
  const GlyphCoverage* Keep(const GlyphKey& key, std::shared_ptr<const GlyphCoverage> coverage) {
    bytes_ += GlyphCost{}(key, *coverage);
    return map_.emplace(key, std::move(coverage)).first->second.get();
  }
  void StayWithinBudget() {
    if (bytes_ <= kLocalBytes) return;
    map_.clear();
    bytes_ = 0;
  }

 private:
  std::unordered_map<GlyphKey, std::shared_ptr<const GlyphCoverage>, GlyphKeyHash> map_;
  std::size_t bytes_ = 0;
};

using Place = std::array<double, 6>;

// place, then transform.
Place DevicePlace(const Place& place, const Matrix& transform) {
  const double m11 = transform.M11(), m12 = transform.M12(), m21 = transform.M21(), m22 = transform.M22();
  const auto [p11, p12, p21, p22, pdx, pdy] = place;
  return {p11 * m11 + p12 * m21, p11 * m12 + p12 * m22, p21 * m11 + p22 * m21,
          p21 * m12 + p22 * m22, pdx * m11 + pdy * m21 + transform.Dx(), pdx * m12 + pdy * m22 + transform.Dy()};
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
    if (counts[c] != 0) out->counts.push_back(c << 24 | counts[c]);
  return out;
}

const GlyphCoverage* CoverageOf(const GlyphOutline& outline, const GlyphKey& key, LocalGlyphs& local) {
  static SharedGlyphs shared;
  if (const GlyphCoverage* mine = local.Find(key)) return mine;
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
  std::uint64_t a = 0, b = 0;
  for (; i + 8 <= count; i += 8) {
    std::memcpy(&a, to + i, 8);
    std::memcpy(&b, from + i, 8);
    a = AddEight(a, b);
    std::memcpy(to + i, &a, 8);
  }
  if (i == count) return;
  const auto rest = std::size_t(count - i);  // 1..7 bytes, in a word of their own
  a = b = 0;
  std::memcpy(&a, to + i, rest);
  std::memcpy(&b, from + i, rest);
  a = AddEight(a, b);
  std::memcpy(to + i, &a, rest);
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

struct PlacedGlyph {
  const GlyphCoverage* coverage;
  int x;  // device pixel of the plane's top left corner
  int y;
};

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

// The coverage of glyphs and of the figures others (none when null) filled under transform.
bool Compose(std::span<const PathGlyph> glyphs, FillMode fillMode, const Path* others, const Matrix& transform,
             bool antialiased, int width, int height, FillCoverage& out) {
  if (glyphs.empty() || width <= 0 || height <= 0) return false;
  thread_local LocalGlyphs local;
  thread_local std::vector<PlacedGlyph> placed;
  local.StayWithinBudget();
  placed.clear();
  for (const PathGlyph& g : glyphs) {
    const Place d = DevicePlace(g.place, transform);
    if (!(std::abs(d[4]) < kMaxOffset && std::abs(d[5]) < kMaxOffset)) return false;
    const long long sx = std::llround(d[4] * kPhases), sy = std::llround(d[5] * kPhases);
    const GlyphKey key{g.outline->id,
                       {std::bit_cast<std::uint32_t>(float(d[0])), std::bit_cast<std::uint32_t>(float(d[1])),
                        std::bit_cast<std::uint32_t>(float(d[2])), std::bit_cast<std::uint32_t>(float(d[3]))},
                       std::uint8_t(sx & (kPhases - 1)),
                       std::uint8_t(sy & (kPhases - 1)),
                       antialiased,
                       std::uint8_t(fillMode)};
    const GlyphCoverage* coverage = CoverageOf(*g.outline, key, local);
    if (coverage == nullptr) return false;
    if (coverage->plane.empty()) continue;
    // Floor division by the phases: the whole pixel the origin lies in.
    const int x = int(sx >= 0 ? sx / kPhases : -((-sx + kPhases - 1) / kPhases));
    const int y = int(sy >= 0 ? sy / kPhases : -((-sy + kPhases - 1) / kPhases));
    placed.push_back({coverage, x + coverage->left, y + coverage->top});
  }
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
  for (const PlacedGlyph& p : placed)
    extend(p.x, p.y, p.x + p.coverage->width, p.y + p.coverage->height);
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
  const auto boxOf = [](const PlacedGlyph& p) { return Rect{p.x, p.y, p.coverage->width, p.coverage->height}; };
  const auto meet = [](const Rect& a, const Rect& b) {
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
  };
  for (std::size_t i = 0; compared && i < placed.size(); ++i) {
    const Rect a = boxOf(placed[i]);
    if (a.x < box.x || a.y < box.y || a.Right() > box.Right() || a.Bottom() > box.Bottom()) counted = false;
    if (!rest.spans.empty() && meet(a, rest.box)) alone[i] = 0;
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      if (!meet(a, boxOf(placed[j]))) continue;
      alone[i] = alone[j] = 0;
      meeting.emplace_back(std::uint32_t(i), std::uint32_t(j));
    }
  }
  // The pixels two glyphs that meet share.
  const auto shared = [&](const std::pair<std::uint32_t, std::uint32_t>& m) {
    const Rect a = boxOf(placed[m.first]), b = boxOf(placed[m.second]);
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    return Rect{x0, y0, std::min(a.Right(), b.Right()) - x0, std::min(a.Bottom(), b.Bottom()) - y0};
  };
  for (std::size_t k = 0; counted && k < meeting.size(); ++k)
    for (std::size_t l = k + 1; counted && l < meeting.size(); ++l)
      if (meet(shared(meeting[k]), shared(meeting[l]))) counted = false;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const PlacedGlyph& p = placed[i];
    const GlyphCoverage& c = *p.coverage;
    const int x0 = std::max(p.x, box.x), x1 = std::min(p.x + c.width, box.Right());
    if (x0 >= x1) continue;
    for (int y = std::max(p.y, box.y); y < std::min(p.y + c.height, box.Bottom()); ++y) {
      const std::uint8_t* from = c.plane.data() + std::size_t(y - p.y) * std::size_t(c.width) + std::size_t(x0 - p.x);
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
      for (const std::uint32_t entry : p.coverage->counts) counts[entry >> 24] += std::int32_t(entry & 0xFFFFFF);
    // A pixel two glyphs share holds their sum, not the coverage of each.
    for (const auto& m : meeting) {
      const Rect r = shared(m);
      const PlacedGlyph& a = placed[m.first];
      const PlacedGlyph& b = placed[m.second];
      const auto valueOf = [](const PlacedGlyph& g, int x, int y) {
        return g.coverage->plane[std::size_t(y - g.y) * std::size_t(g.coverage->width) + std::size_t(x - g.x)];
      };
      for (int y = r.y; y < r.Bottom(); ++y)
        for (int x = r.x; x < r.Right(); ++x) {
          --counts[valueOf(a, x, y)];
          --counts[valueOf(b, x, y)];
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

}  // namespace kest::gfx
