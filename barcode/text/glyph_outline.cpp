/*
 * Turns text into glyph outlines with measured bounds, and keeps the outlines of single characters
 * for reuse. Every layout passes through LaidOutText, which enforces the size limits; TextOutline
 * adds scale and bounds, and CharacterOutline puts a per-thread cache in front of it. Results from
 * the cache are shared and const, so callers place them by offset rather than altering them.
 */
#include "barcode/text/glyph_outline.h"

#include <bit>
#include <cstdint>
#include <unordered_map>

namespace BarcodeLib {

using kest::gfx::GlyphText;
using kest::gfx::RectF;

// The two comparisons also turn away a NaN size, which yields an empty outline like any other size
// out of range.
GlyphText LaidOutText(std::u16string_view text, const GlyphFace& face, float emSize, const RectF& layout) {
  GlyphText out;
  if (emSize > 0.0f && emSize <= kMaxEmSize) out.AddString(text, face.family, face.style, emSize, layout, face.format);
  return out;
}

BoundedOutline TextOutline(std::u16string_view text, const GlyphFace& face, float emSize, float sx) {
  BoundedOutline placed{LaidOutText(text, face, emSize, RectF{}), {}};
  // Scaling has to come before measuring, or the bounds would describe the unscaled text.
  if (sx != 1.0f) placed.outline.Scale(sx, 1.0f);
  placed.bounds = placed.outline.GetBounds();
  return placed;
}

namespace {

// Floats are compared by their bits so that a NaN size equals itself and its entry can be found
// again.
struct CharacterKey {
  const void* family;  // kept alive by the entry
  int style;
  int flags, alignment, lineAlignment;
  std::uint32_t em, sx;  // by their bits
  char16_t first, second;  // second: 0 for a single code unit
  bool operator==(const CharacterKey&) const = default;
};

// Both code units are packed into one word, so 'A' alone gives 0x00410000. Colliding hashes are
// harmless because the map still compares whole keys.
struct CharacterKeyHash {
  std::size_t operator()(const CharacterKey& k) const {
    std::size_t h = std::hash<const void*>{}(k.family);
    for (std::uint32_t v : {std::uint32_t(k.style), std::uint32_t(k.flags), std::uint32_t(k.alignment),
                            std::uint32_t(k.lineAlignment), k.em, k.sx, std::uint32_t(k.first) << 16 | k.second})
      h = (h ^ v) * 0x100000001B3ull;
    return h;
  }
};

struct KeptCharacter {
  kest::gfx::FontFamily family;  // keeps the key's family from being freed and its address reused
  std::shared_ptr<const BoundedOutline> outline;
};

// Characters a thread keeps; it starts over when full.
constexpr std::size_t kMaxKeptCharacters = 2048;

}  // namespace

std::shared_ptr<const BoundedOutline> CharacterOutline(std::u16string_view character, const GlyphFace& face,
                                                       float emSize, float sx) {
  // The key has room for two code units; a longer text would be mistaken for another one with the
  // same beginning.
  if (character.size() > 2) return std::make_shared<const BoundedOutline>(TextOutline(character, face, emSize, sx));
  // One map per thread, so no lock is needed.
  thread_local std::unordered_map<CharacterKey, KeptCharacter, CharacterKeyHash> kept;
  const CharacterKey key{face.family.GetImpl(),
                         face.style,
                         face.format.Flags(),
                         int(face.format.Alignment()),
                         int(face.format.LineAlignment()),
                         std::bit_cast<std::uint32_t>(emSize),
                         std::bit_cast<std::uint32_t>(sx),
                         character.empty() ? char16_t(0) : character[0],
                         character.size() > 1 ? character[1] : char16_t(0)};
  if (const auto it = kept.find(key); it != kept.end()) return it->second.outline;
  // Clearing before the insertion holds the map to 2048 entries. Outlines already handed out
  // survive, as their callers share ownership.
  if (kept.size() >= kMaxKeptCharacters) kept.clear();
  auto outline = std::make_shared<const BoundedOutline>(TextOutline(character, face, emSize, sx));
  kept.emplace(key, KeptCharacter{face.family, outline});
  return outline;
}

RectF TextTopAndHeight(std::u16string_view text, std::span<const GlyphText* const> characters,
                       const GlyphFace& face, float emSize) {
  // The sizes are compared first so that characters[i] is valid for every i the loop reaches.
  // "4006" with four plain glyphs uses the kept bounds; "40-6" is laid out anew.
  bool digitsAlone = characters.size() == text.size();
  for (std::size_t i = 0; digitsAlone && i < text.size(); ++i)
    digitsAlone = text[i] >= u'0' && text[i] <= u'9' && characters[i]->GlyphsAlone();
  if (!digitsAlone) return LaidOutText(text, face, emSize, RectF{}).GetBounds();
  return GlyphText::UnitedBounds(characters);
}

// Converts font design units to the requested size: ascent 1800 in an em of 2000 at size 20 gives
// 18. The check on em also prevents a division by zero.
float CellAscent(const GlyphFace& face, float emSize) {
  const int em = face.family.GetEmHeight(face.style);
  if (em <= 0) return 0.0f;
  return static_cast<float>(face.family.GetCellAscent(face.style)) * emSize / static_cast<float>(em);
}

}  // namespace BarcodeLib
