#include "platform/gfx/fill_coverage_cache.h"

#include <array>
#include <bit>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfx/fill_coverage.h"
#include "platform/gfx/glyph_coverage.h"
#include "platform/gfx/path_pieces.h"
#include "platform/gfx/qt_convert.h"
#include "platform/gfx/shared_cache.h"

namespace kest::gfx {
namespace {

constexpr std::size_t kBytesPerShard = std::size_t(2) << 20;  // 32 MiB over the 16 shards

// What the coverage depends on besides the outline; floats by their bits.
struct FillSettings {
  std::array<std::uint32_t, 6> transform;
  std::int32_t width;
  std::int32_t height;
  bool antialiased;
  std::uint8_t fillMode;
  bool fromGlyphs;  // composed from the coverage of the path's glyphs
  bool operator==(const FillSettings&) const = default;
};

template <typename T>
std::string_view BytesOf(std::span<const T> values) {
  return {reinterpret_cast<const char*>(values.data()), values.size_bytes()};
}

// A fill as it is asked for, the outline borrowed from the path.
struct FillProbe {
  std::size_t hash;
  std::span<const PointF> points;
  std::span<const std::uint8_t> types;
  FillSettings settings;
};

// A fill as it is kept, owning its outline.
struct FillKey {
  std::size_t hash;
  std::vector<PointF> points;
  std::vector<std::uint8_t> types;
  FillSettings settings;

  FillProbe Probe() const { return {hash, points, types, settings}; }
};

bool operator==(const FillProbe& a, const FillProbe& b) {
  return a.hash == b.hash && a.settings == b.settings && BytesOf(a.points) == BytesOf(b.points) &&
         BytesOf(a.types) == BytesOf(b.types);
}
bool operator==(const FillKey& a, const FillProbe& b) { return a.Probe() == b; }
bool operator==(const FillKey& a, const FillKey& b) { return a.Probe() == b.Probe(); }

struct FillHash {
  using is_transparent = void;
  std::size_t operator()(const FillProbe& p) const { return p.hash; }
  std::size_t operator()(const FillKey& k) const { return k.hash; }
};

struct FillCost {
  std::size_t operator()(const FillKey& k, const FillCoverage& c) const {
    return sizeof(FillKey) + sizeof(FillCoverage) + k.points.size() * sizeof(PointF) + k.types.size() +
           c.spans.size() * sizeof(CoverageSpan) + c.plane.size();
  }
};

using CoverageCache = SharedCache<FillKey, FillCoverage, FillHash, kBytesPerShard, FillCost>;

// A thread's own fills, bounded in bytes as a shard is.
class LocalCoverages {
 public:
  std::shared_ptr<const FillCoverage> Find(const FillProbe& probe) const {
    const auto it = map_.find(probe);
    return it == map_.end() ? nullptr : it->second;
  }
  std::shared_ptr<const FillCoverage> Keep(FillKey key, std::shared_ptr<const FillCoverage> coverage) {
    const std::size_t cost = FillCost{}(key, *coverage);
    if (cost > kBytesPerShard) return coverage;
    if (used_ + cost > kBytesPerShard) {
      map_.clear();
      used_ = 0;
    }
    used_ += cost;
    return map_.insert_or_assign(std::move(key), std::move(coverage)).first->second;
  }

 private:
  std::unordered_map<FillKey, std::shared_ptr<const FillCoverage>, FillHash, std::equal_to<>> map_;
  std::size_t used_ = 0;
};

// Outlines are hashed by at most kHashedPoints points spread evenly over them and by their length:
// hashing every point of a long text cost as much as the rest of its fill. Keys of equal hash are
// still told apart by their whole outlines, and a shard's byte budget bounds how many a lookup compares.
constexpr std::size_t kHashedPoints = 64;

std::size_t OutlineHash(std::span<const PointF> points, std::span<const std::uint8_t> types) {
  const std::size_t n = points.size();
  static_assert(sizeof(PointF) == sizeof(std::uint64_t));
  constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
  std::uint64_t h = (std::uint64_t(n) ^ (std::uint64_t(types.size()) << 32)) * kOdd;
  const std::size_t step = n / kHashedPoints + 1;
  const auto mix = [&h](std::uint64_t v) {
    h = (h ^ v) * kOdd;
    h ^= h >> 32;
  };
  for (std::size_t i = 0; i < n; i += step) {
    mix(std::bit_cast<std::uint64_t>(points[i]));
    if (i < types.size()) mix(types[i]);
  }
  if (n > 0) mix(std::bit_cast<std::uint64_t>(points[n - 1]));
  return std::size_t(h ^ (h >> 29));
}

FillProbe ProbeOf(const Path& path, const Matrix& m, int width, int height, bool antialiased) {
  FillProbe p{0, path.Points(), path.Types(),
              FillSettings{{std::bit_cast<std::uint32_t>(m.M11()), std::bit_cast<std::uint32_t>(m.M12()),
                            std::bit_cast<std::uint32_t>(m.M21()), std::bit_cast<std::uint32_t>(m.M22()),
                            std::bit_cast<std::uint32_t>(m.Dx()), std::bit_cast<std::uint32_t>(m.Dy())},
                           width,
                           height,
                           antialiased,
                           std::uint8_t(path.GetFillMode()),
                           !path.Glyphs().empty()}};
  std::size_t h = OutlineHash(p.points, p.types);
  for (std::uint32_t v : p.settings.transform) h = (h ^ v) * 0x100000001B3ull;
  for (std::uint32_t v : {std::uint32_t(width), std::uint32_t(height), std::uint32_t(antialiased),
                          std::uint32_t(p.settings.fillMode), std::uint32_t(p.settings.fromGlyphs)})
    h = (h ^ v) * 0x100000001B3ull;
  p.hash = h;
  return p;
}

// The raster engine renders a fill in bands of rows that shrink until the cells of a band fit its
// small pool, going over the whole outline again for every band: a line of text costs it several
// times what its glyphs cost one by one. The outline is captured in pieces that touch different
// pixels (a glyph or a few), which set the same coverage as one fill.
constexpr int kCapturePiecePoints = 48;

std::vector<QPainterPath> CapturePieces(const Path& path, const Matrix& transform) {
  const std::vector<int> starts = DisjointPieceStarts(path, transform, kCapturePiecePoints);
  if (starts.size() <= 1) return {ToQPainterPath(path)};
  std::vector<QPainterPath> pieces;
  pieces.reserve(starts.size());
  for (size_t i = 0; i < starts.size(); ++i) pieces.push_back(ToQPainterPath(PathPiece(path, starts, i)));
  return pieces;
}

}  // namespace

std::shared_ptr<const FillCoverage> CachedFillCoverage(const Path& path, const Matrix& transform, bool antialiased,
                                                       int width, int height) {
  const FillProbe probe = ProbeOf(path, transform, width, height, antialiased);
  const auto keyOf = [&probe] {
    return FillKey{probe.hash, {probe.points.begin(), probe.points.end()}, {probe.types.begin(), probe.types.end()},
                   probe.settings};
  };
  if (!path.Glyphs().empty()) {
    // Text is composed from the coverage of its glyphs, kept one by one; a thread keeps the texts it
    // filled itself, without a lock, for the copies of a label it prints.
    thread_local LocalCoverages local;
    if (auto found = local.Find(probe)) return found;
    auto composed = std::make_shared<FillCoverage>();
    if (ComposeGlyphCoverage(path, transform, antialiased, width, height, *composed))
      return local.Keep(keyOf(), std::move(composed));
  }
  static CoverageCache cache;
  std::shared_ptr<const FillCoverage> coverage = cache.Find(probe);
  if (coverage != nullptr) return coverage;
  auto captured = std::make_shared<FillCoverage>();
  if (!CaptureFillCoverage(CapturePieces(path, transform), ToQTransform(transform), antialiased, width, height,
                           *captured))
    return nullptr;
  return cache.Insert(keyOf(), std::move(captured));
}

bool FillWithCachedCoverage(QImage& image, const Path& path, const Matrix& transform, bool antialiased,
                            Argb opaqueColor) {
  if (AlphaOf(opaqueColor) != 255 || !TakesSolidFill(image)) return false;
  const std::shared_ptr<const FillCoverage> coverage =
      CachedFillCoverage(path, transform, antialiased, image.width(), image.height());
  if (coverage == nullptr) return false;
  SolidFill(image, *coverage, opaqueColor);
  return true;
}

}  // namespace kest::gfx
