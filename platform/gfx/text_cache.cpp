/*
 * Gives back the layout of a text from the calling thread's cache, computing it on a miss.
 * LayOutText probes with views of the text and the family name, and only when nothing matches does
 * it copy them into a key and run a TextLayout. The result is constant and shared by pointer, so a
 * caller may hold it for as long as it likes.
 */
#include "platform/gfx/text_cache.h"

#include <bit>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/gfx/path.h"
#include "platform/gfx/shared_cache.h"
#include "platform/gfx/text_layout.h"

namespace kest::gfx {
namespace {

// Each thread keeps the texts it laid out itself: a text of new data is seldom laid out again, and
// a cache all threads put theirs into kept them waiting on its locks.
constexpr std::size_t kMaxTextsPerShard = 64;

// Floats by their bits, so that every value (NaN included) finds itself again. A lookup probes with
// views of the text and the family (String = std::u16string_view); the cache keeps copies.
template <typename String>
struct TextFields {
  String text;
  String family;
  int style;
  // Compared by bits, 0.0f and -0.0f make two entries for the same text.
  std::uint32_t em, x, y, width, height;
  int flags, alignment, lineAlignment;
  // Part of the key because a text that was only measured has no points to give to a caller who
  // wants the outline.
  bool withOutline;

  // Both kinds of string become views here, so a probe and a key compare alike.
  auto Tied() const {
    return std::tuple(std::u16string_view(text), std::u16string_view(family), style, em, x, y, width, height, flags,
                      alignment, lineAlignment, withOutline);
  }
  template <typename Other>
  bool operator==(const TextFields<Other>& other) const {
    return Tied() == other.Tied();
  }
};

using TextKey = TextFields<std::u16string>;
using TextProbe = TextFields<std::u16string_view>;

// A probe has to hash as its key does, or a kept text would not be found: hence both strings are
// hashed as views and the numbers folded in by the same fixed order.
struct TextKeyHash {
  using is_transparent = void;
  template <typename String>
  std::size_t operator()(const TextFields<String>& k) const {
    std::size_t h = std::hash<std::u16string_view>{}(k.text) ^ (std::hash<std::u16string_view>{}(k.family) * 31);
    for (std::uint32_t v : {std::uint32_t(k.style), k.em, k.x, k.y, k.width, k.height, std::uint32_t(k.flags),
                            std::uint32_t(k.alignment), std::uint32_t(k.lineAlignment), std::uint32_t(k.withOutline)})
      h = (h ^ v) * 0x100000001B3ull;
    return h;
  }
};

using TextCache = SharedCache<TextKey, LaidOutText, TextKeyHash, kMaxTextsPerShard>;

// Copies out of a local TextLayout what has to outlive it. A refused em size returns with laidOut
// false and the rest at its defaults, and is cached like other results. The outline is gathered in
// an empty Path, so the point numbers in glyphs count from 0.
LaidOutText Compute(std::u16string_view text, const FontFamily::Impl& family, int style, float emSize,
                    const RectF& layout, const StringFormat& format, bool withOutline) {
  LaidOutText out;
  TextLayout engine;
  out.laidOut = engine.Run(text, family, style, emSize, layout, format);
  if (!out.laidOut) return out;
  out.measured = engine.Measured();
  out.lineCount = engine.LineCount();
  if (withOutline) {
    Path outline;
    engine.AppendOutline(outline, out.glyphs, out.outlines);
    out.points.assign(outline.Points().begin(), outline.Points().end());
    out.types.assign(outline.Types().begin(), outline.Types().end());
    out.outlineBounds = outline.GetBounds();
  }
  return out;
}

}  // namespace

std::shared_ptr<const LaidOutText> LayOutText(std::u16string_view text, const FontFamily::Impl& family, int style,
                                              float emSize, const RectF& layout, const StringFormat& format,
                                              bool withOutline) {
  thread_local TextCache cache;
  // The probe borrows the text and the family name, so it is good for this call only; the key
  // below owns copies.
  const TextProbe probe{text,
                        std::u16string_view(reinterpret_cast<const char16_t*>(family.family.utf16()),
                                            std::size_t(family.family.size())),
                        style,
                        std::bit_cast<std::uint32_t>(emSize),
                        std::bit_cast<std::uint32_t>(layout.x),
                        std::bit_cast<std::uint32_t>(layout.y),
                        std::bit_cast<std::uint32_t>(layout.width),
                        std::bit_cast<std::uint32_t>(layout.height),
                        format.Flags(),
                        int(format.Alignment()),
                        int(format.LineAlignment()),
                        withOutline};
  if (auto found = cache.Find(probe)) return found;
  TextKey key{std::u16string(probe.text), std::u16string(probe.family), probe.style, probe.em, probe.x, probe.y,
              probe.width, probe.height, probe.flags, probe.alignment, probe.lineAlignment, probe.withOutline};
  auto computed = std::make_shared<const LaidOutText>(Compute(text, family, style, emSize, layout, format, withOutline));
  return cache.Insert(std::move(key), std::move(computed));
}

}  // namespace kest::gfx
