#include "platform/gfx/glyph_outline_cache.h"

#include <QPainterPath>

#include <atomic>
#include <bit>
#include <functional>
#include <optional>
#include <unordered_map>

#include "platform/gfx/path.h"
#include "platform/gfx/shared_cache.h"

namespace kest::gfx {
namespace {

constexpr std::size_t kMaxGlyphsPerShard = 1250;

struct Key {
  QString family;
  QString styleName;
  int weight;
  int style;
  double pixelSize;
  std::uint32_t glyph;
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  std::size_t operator()(const Key& k) const {
    std::size_t h = qHash(k.family) ^ (qHash(k.styleName) * 31);
    for (std::uint64_t v : {std::uint64_t(k.weight), std::uint64_t(k.style), std::bit_cast<std::uint64_t>(k.pixelSize),
                            std::uint64_t(k.glyph)})
      h = (h ^ std::size_t(v)) * 0x100000001B3ull;
    return h;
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

// Qt's stand-in face for characters that no installed face holds, which draws boxes. It has no family
// name to key a cache by (asking a raw font of it for one crashes); it alone claims to hold a
// noncharacter.
bool IsBoxFace(const QRawFont& font) { return font.supportsCharacter(QChar(0xFFFF)); }

// A thread's own outlines of the faces it laid out, by face number and glyph: a hit reads no font
// names and takes no lock. Emptied when it holds kMaxLocalGlyphs.
constexpr std::size_t kMaxLocalGlyphs = 4096;

struct LocalOutlines {
  QRawFont lastFont;  // the face of the last lookup, a raw font equal when its font engine is
  std::optional<std::uint32_t> lastFace;  // none for a box face
  std::unordered_map<Key, std::uint32_t, KeyHash> faces;  // glyph 0 in the keys
  std::unordered_map<std::uint64_t, std::shared_ptr<const GlyphOutline>> outlines;

  std::optional<std::uint32_t> FaceOf(const QRawFont& font) {
    if (!(font == lastFont)) {
      lastFace.reset();
      if (!IsBoxFace(font)) {
        const Key face{font.familyName(), font.styleName(), font.weight(), int(font.style()), font.pixelSize(), 0};
        lastFace = faces.emplace(face, std::uint32_t(faces.size())).first->second;
      }
      lastFont = font;
    }
    return lastFace;
  }
};

std::shared_ptr<GlyphOutline> NewGlyphOutline(const QRawFont& font, std::uint32_t glyph) {
  static std::atomic<std::uint64_t> lastId{0};
  auto outline = std::make_shared<GlyphOutline>(FromPainterPath(font.pathForGlyph(glyph)));
  outline->bounds = Path(outline->points, outline->types).GetBounds();
  outline->id = ++lastId;
  return outline;
}

std::shared_ptr<const GlyphOutline> SharedGlyphOutline(const QRawFont& font, std::uint32_t glyph) {
  static SharedCache<Key, GlyphOutline, KeyHash, kMaxGlyphsPerShard> cache;
  Key key{font.familyName(), font.styleName(), font.weight(), int(font.style()), font.pixelSize(), glyph};
  if (auto found = cache.Find(key)) return found;
  return cache.Insert(std::move(key), NewGlyphOutline(font, glyph));
}

}  // namespace

std::shared_ptr<const GlyphOutline> CachedGlyphOutline(const QRawFont& font, std::uint32_t glyph) {
  thread_local LocalOutlines local;
  const std::optional<std::uint32_t> face = local.FaceOf(font);
  if (!face) return NewGlyphOutline(font, glyph);  // a box face's outlines are made on every call
  const std::uint64_t key = std::uint64_t(*face) << 32 | glyph;
  const auto it = local.outlines.find(key);
  if (it != local.outlines.end()) return it->second;
  if (local.outlines.size() >= kMaxLocalGlyphs) local.outlines.clear();
  return local.outlines.emplace(key, SharedGlyphOutline(font, glyph)).first->second;
}

}  // namespace kest::gfx
