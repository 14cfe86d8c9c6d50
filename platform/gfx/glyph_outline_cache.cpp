#include "platform/gfx/glyph_outline_cache.h"

#include <QPainterPath>

#include <map>
#include <mutex>
#include <tuple>

#include "platform/gfx/path.h"

namespace kest::gfx {
namespace {

constexpr std::size_t kMaxCachedGlyphs = 20000;

struct Key {
  QString family;
  QString styleName;
  int weight;
  int style;
  double pixelSize;
  std::uint32_t glyph;
  bool operator<(const Key& o) const {
    return std::tie(family, styleName, weight, style, pixelSize, glyph) <
           std::tie(o.family, o.styleName, o.weight, o.style, o.pixelSize, o.glyph);
  }
};

// Closed figures from a Qt glyph path; a closing line back onto the start is left to the close flag.
GlyphOutline FromPainterPath(const QPainterPath& path) {
  GlyphOutline out;
  std::size_t figureStart = 0;
  bool open = false;
  auto close = [&] {
    if (!open) return;
    if (out.points.size() > figureStart + 2 && out.types.back() == point_type::kLine &&
        out.points.back() == out.points[figureStart]) {
      out.points.pop_back();
      out.types.pop_back();
    }
    out.types.back() |= point_type::kClose;
    open = false;
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      close();
      figureStart = out.points.size();
      out.points.push_back({float(e.x), float(e.y)});
      out.types.push_back(point_type::kStart);
      open = true;
    } else if (!open) {
      continue;  // no figure to continue
    } else if (e.isLineTo()) {
      out.points.push_back({float(e.x), float(e.y)});
      out.types.push_back(point_type::kLine);
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      for (int j = 0; j < 3; ++j) {
        const QPainterPath::Element c = path.elementAt(i + j);
        out.points.push_back({float(c.x), float(c.y)});
        out.types.push_back(point_type::kBezier);
      }
      i += 2;
    }
  }
  close();
  return out;
}

}  // namespace

std::shared_ptr<const GlyphOutline> CachedGlyphOutline(const QRawFont& font, std::uint32_t glyph) {
  static std::mutex mutex;
  static std::map<Key, std::shared_ptr<const GlyphOutline>> cache;
  Key key{font.familyName(), font.styleName(), font.weight(), int(font.style()), font.pixelSize(), glyph};
  {
    std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
  }
  auto outline = std::make_shared<const GlyphOutline>(FromPainterPath(font.pathForGlyph(glyph)));
  std::lock_guard lock(mutex);
  if (cache.size() >= kMaxCachedGlyphs) cache.clear();
  cache.emplace(std::move(key), outline);
  return outline;
}

}  // namespace kest::gfx
