#pragma once
// The symbols' texts as their glyphs, laid out from the origin.

#include <memory>
#include <span>
#include <string_view>

#include "barcode/text/barcode_font.h"
#include "platform/gfx/font_family.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/glyph_text.h"
#include "platform/gfx/string_format.h"

namespace BarcodeLib {

// The family, style bits and string format a text is laid out with.
struct GlyphFace {
  GlyphFace(const BarcodeFont& font, const kest::gfx::StringFormat& stringFormat)
      : family(font.faceName), style(font.style), format(stringFormat) {}

  kest::gfx::FontFamily family;  // a face that is not installed gives no outlines
  int style;
  kest::gfx::StringFormat format;
};

// Largest em size outlined; a larger one (only a damaged template gives it) draws no text.
inline constexpr float kMaxEmSize = 65536.0f;

// Text laid out in layout at emSize alone; nothing for an em size that is not positive or above
// kMaxEmSize.
kest::gfx::GlyphText LaidOutText(std::u16string_view text, const GlyphFace& face, float emSize,
                                 const kest::gfx::RectF& layout);

// Text with the bounds of its outline (GlyphText::GetBounds).
struct BoundedOutline {
  kest::gfx::GlyphText outline;
  kest::gfx::RectF bounds;
};

// Text (a whole text, or one character: a code unit or a surrogate pair) alone from the origin,
// unbounded, at emSize, scaled horizontally by sx.
BoundedOutline TextOutline(std::u16string_view text, const GlyphFace& face, float emSize, float sx);

// TextOutline of one character (a code unit or a surrogate pair), kept per thread by face, format,
// size and scale: the digits and characters of symbols are laid out once and then only moved. A
// longer text is laid out and not kept.
std::shared_ptr<const BoundedOutline> CharacterOutline(std::u16string_view character, const GlyphFace& face,
                                                       float emSize, float sx);

// The top (y) and height of LaidOutText(text, face, emSize, {}).GetBounds(), bit for bit, where
// characters[i] is CharacterOutline(text[i], face, emSize, sx) at any sx: the united bounds of the
// characters when text is digits 0-9 alone, each of glyphs alone (a digit string sets every digit on
// the baseline it has alone, and a horizontal scale leaves heights be); else the text laid out. x and
// width are not the text's.
kest::gfx::RectF TextTopAndHeight(std::u16string_view text, std::span<const kest::gfx::GlyphText* const> characters,
                                  const GlyphFace& face, float emSize);

// The distance from the top of a line to its baseline at emSize; 0 for a family that does not exist.
float CellAscent(const GlyphFace& face, float emSize);

}  // namespace BarcodeLib
