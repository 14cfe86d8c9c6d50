#include "platform/gfx/fill_coverage_cache.h"

#include <array>
#include <bit>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gfx/fill_coverage.h"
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
           c.spans.size() * sizeof(CoverageSpan);
  }
};

using CoverageCache = SharedCache<FillKey, FillCoverage, FillHash, kBytesPerShard, FillCost>;

FillProbe ProbeOf(const Path& path, const Matrix& m, int width, int height, bool antialiased) {
  FillProbe p{0, path.Points(), path.Types(),
              FillSettings{{std::bit_cast<std::uint32_t>(m.M11()), std::bit_cast<std::uint32_t>(m.M12()),
                            std::bit_cast<std::uint32_t>(m.M21()), std::bit_cast<std::uint32_t>(m.M22()),
                            std::bit_cast<std::uint32_t>(m.Dx()), std::bit_cast<std::uint32_t>(m.Dy())},
                           width,
                           height,
                           antialiased,
                           std::uint8_t(path.GetFillMode())}};
  std::size_t h = std::hash<std::string_view>{}(BytesOf(p.points));
  h = (h ^ std::hash<std::string_view>{}(BytesOf(p.types))) * 0x100000001B3ull;
  for (std::uint32_t v : p.settings.transform) h = (h ^ v) * 0x100000001B3ull;
  for (std::uint32_t v : {std::uint32_t(width), std::uint32_t(height), std::uint32_t(antialiased),
                          std::uint32_t(p.settings.fillMode)})
    h = (h ^ v) * 0x100000001B3ull;
  p.hash = h;
  return p;
}

}  // namespace

bool FillWithCachedCoverage(QImage& image, const Path& path, const Matrix& transform, bool antialiased,
                            Argb opaqueColor) {
  if (AlphaOf(opaqueColor) != 255 || !TakesSolidFill(image)) return false;
  static CoverageCache cache;
  const FillProbe probe = ProbeOf(path, transform, image.width(), image.height(), antialiased);
  std::shared_ptr<const FillCoverage> coverage = cache.Find(probe);
  if (coverage == nullptr) {
    auto captured = std::make_shared<FillCoverage>();
    if (!CaptureFillCoverage(ToQPainterPath(path), ToQTransform(transform), antialiased, image.width(),
                             image.height(), *captured))
      return false;
    FillKey key{probe.hash, {probe.points.begin(), probe.points.end()}, {probe.types.begin(), probe.types.end()},
                probe.settings};
    coverage = cache.Insert(std::move(key), std::move(captured));
  }
  SolidFill(image, *coverage, opaqueColor);
  return true;
}

}  // namespace kest::gfx
