/*
 * Lays a text out at the origin, measures it, works out where its box belongs beside the bars and
 * moves the outline there. Most alignments move the text as one piece; spread and per-character
 * alignment rebuild it from single character outlines, each with its own x but a common vertical
 * shift. The path's width and height must be set beforehand, since all positions derive from them.
 * The path is changed only at the end, so a failed call leaves it as it was.
 */
#include "barcode/text/barcode_text.h"

#include <memory>
#include <string_view>
#include <utility>

#include "barcode/text/glyph_outline.h"

namespace BarcodeLib {

using kest::gfx::GlyphText;
using kest::gfx::RectF;
using kest::gfx::StringAlignment;
using kest::gfx::StringFormat;

namespace {

// Gap between the bars and the text on top of the offset.
constexpr float kTextGap = 2.0f;

// Spread and per-character alignment also come out as Near; their x positions are computed later,
// character by character.
StringAlignment AlignmentOf(uint8_t textAlignment) {
  if (textAlignment == kAlignEnd) return StringAlignment::Far;
  if (textAlignment == kAlignCentre) return StringAlignment::Center;
  return StringAlignment::Near;
}

// Beside the bars the start, end or centre choice acts vertically, so it goes into the line
// alignment instead.
StringFormat TextFormat(uint8_t textPosition, uint8_t textAlignment, bool noWrap) {
  StringFormat format(noWrap ? kest::gfx::string_format_flags::kNoWrap : 0);
  if (textPosition == kTextAbove || textPosition == kTextBelow)
    format.SetAlignment(AlignmentOf(textAlignment));
  else
    format.SetLineAlignment(AlignmentOf(textAlignment));
  return format;
}

// The characters of text, a surrogate pair kept together.
std::vector<std::u16string_view> Characters(const std::u16string& text) {
  std::vector<std::u16string_view> characters;
  // The returned views point into text, which must outlive them.
  const std::u16string_view all(text);
  for (size_t i = 0; i < all.size();) {
    // A surrogate without its partner counts as a character of its own, so malformed text still
    // advances by one unit and the loop ends.
    const bool pair = i + 1 < all.size() && all[i] >= 0xD800 && all[i] <= 0xDBFF && all[i + 1] >= 0xDC00 &&
                      all[i + 1] <= 0xDFFF;
    const size_t length = pair ? 2 : 1;
    characters.push_back(all.substr(i, length));
    i += length;
  }
  return characters;
}

// Each character's outline with its bounds before it is moved.
std::vector<std::shared_ptr<const BoundedOutline>> CharacterOutlines(const std::vector<std::u16string_view>& characters,
                                                                     const GlyphFace& face, float fontSize, float sx) {
  std::vector<std::shared_ptr<const BoundedOutline>> placed;
  placed.reserve(characters.size());
  for (std::u16string_view c : characters) placed.push_back(CharacterOutline(c, face, fontSize, sx));
  return placed;
}

// Moves each character so its left edge lands on xs[i] and its top follows the text's top.
GlyphText Assemble(const std::vector<std::shared_ptr<const BoundedOutline>>& placed, const std::vector<float>& xs,
                   float dy) {
  // An outline seldom begins at x 0, so its own left bound is taken off: with bounds.x 1.5 and a
  // target of 20 it moves by 18.5. The shared outlines are only read here.
  GlyphText text;
  for (size_t i = 0; i < placed.size(); ++i) text.AddText(placed[i]->outline, xs[i] - placed[i]->bounds.x, dy);
  return text;
}

}  // namespace

bool AddBarcodeText(const std::vector<int>& segments, int32_t moduleCount, BarcodePath& path,
                    const std::u16string& text, uint8_t textPosition, uint8_t textAlignment, float textOffsetX,
                    float textOffsetY, float fontSize, const BarcodeFont& font, bool noWrap) {
  if (text.empty() || textPosition < kTextAbove || textPosition > kTextRight) return true;
  const bool horizontal = textPosition == kTextAbove || textPosition == kTextBelow;
  const GlyphFace face(font, TextFormat(textPosition, textAlignment, noWrap));
  const float sx = font.HorizontalScale();

  // An unbounded layout from the origin: no line wraps or is clipped, the alignment only arranges the
  // lines against each other, and the outlines stay near the origin where floats are precise.
  BoundedOutline whole = TextOutline(text, face, fontSize, sx);
  GlyphText& textPath = whole.outline;
  const RectF b = whole.bounds;
  const auto w = static_cast<float>(path.width);
  const auto h = static_cast<float>(path.height);

  // The characters one by one only where they are placed one by one.
  const bool eachCharacter = horizontal && (textAlignment == kAlignSpread || textAlignment == kAlignPerCharacter);
  const std::vector<std::u16string_view> characters = eachCharacter ? Characters(text) : std::vector<std::u16string_view>{};
  uint8_t alignment = textAlignment;
  // A lone character leaves no gap to share out, and the gap formula below would divide by zero. A
  // surrogate pair counts as one character here.
  if (horizontal && alignment == kAlignSpread && characters.size() == 1) alignment = kAlignCentre;

  float x = 0;
  float y = 0;
  if (horizontal) {
    // With a height of 20 and an offset of 3, text above gets y = -25 and ends at -5, five units
    // clear of the bars. Below a symbol 100 high it starts at 105.
    y = textPosition == kTextAbove ? -b.height - textOffsetY - kTextGap : h + textOffsetY + kTextGap;
    // For end alignment a positive offset pulls the text back from the right edge; for the others
    // it pushes it to the right.
    if (alignment == kAlignEnd)
      x = w - b.width - textOffsetX;
    else if (alignment == kAlignCentre)
      x = (w - b.width) * 0.5f + textOffsetX;
    else
      x = textOffsetX;
  } else {
    x = textPosition == kTextLeft ? -b.width - textOffsetX - kTextGap : w + textOffsetX + kTextGap;
    if (alignment == kAlignEnd)
      y = h - b.height - textOffsetY;
    else if (alignment == kAlignCentre)
      y = (h - b.height) * 0.5f + textOffsetY;
    else
      y = textOffsetY;
  }

  RectF textBox{x, y, b.width, b.height};
  if (horizontal && (alignment == kAlignSpread || alignment == kAlignPerCharacter)) {
    // Checked before anything is added. The count is of characters, not code units, so a surrogate
    // pair needs one segment.
    if (alignment == kAlignPerCharacter && (moduleCount == 0 || segments.size() < characters.size()))
      return false;
    const std::vector<std::shared_ptr<const BoundedOutline>> placed = CharacterOutlines(characters, face, fontSize, sx);
    std::vector<float> xs(placed.size());
    if (alignment == kAlignSpread) {
      float sum = 0;
      for (const auto& p : placed) sum += p->bounds.width;
      // Widths 30, 40 and 50 in a width of 200 leave gaps of 40, giving x = 0, 70 and 150, and the
      // last one ends at 200. Characters wider in total than the symbol give a negative gap and
      // overlap.
      const float gap = (w - sum) / static_cast<float>(placed.size() - 1);
      float next = 0;
      for (size_t i = 0; i < placed.size(); ++i) {
        xs[i] = next;
        next += gap + placed[i]->bounds.width;
      }
    } else {
      // Scales a pattern index to the path's width: module 11 of 110 in a width of 220 lands at x
      // = 22.
      const auto count = static_cast<float>(static_cast<uint32_t>(moduleCount));
      for (size_t i = 0; i < placed.size(); ++i)
        xs[i] = static_cast<float>(static_cast<uint32_t>(segments[i])) * w / count;
    }
    // The whole text's top is used for every character. Aligning each by its own top would lift
    // low characters such as a comma off the shared baseline.
    textPath = Assemble(placed, xs, y - b.y);
    const RectF assembled = textPath.GetBounds();
    textBox = RectF{0, y, assembled.width, assembled.height};
  } else {
    // The outline's corner is at (b.x, b.y), not at zero, so the shift is the difference to the
    // target.
    textPath.Translate(x - b.x, y - b.y);
  }

  path.bounds = kest::gfx::UnionRect(path.bounds, textBox);
  path.AddText(std::move(textPath));
  return true;
}

}  // namespace BarcodeLib
