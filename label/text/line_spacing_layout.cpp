/*
 * Lays out text with a line spacing other than the font's own. It measures the characters in one
 * normal layout, then adds each visible one to the path separately, at its measured left edge and
 * with its top scaled by the percentage. Lines move apart or together while the glyphs keep their
 * size. Widths stay unscaled until the finished path is stretched and moved to the box. The early
 * returns leave the outcome at kNothing.
 */
#include "label/text/line_spacing_layout.h"

#include <algorithm>
#include <vector>

#include "platform/gfx/string_format.h"
#include "platform/gfx/text_measure.h"

namespace orvane {

namespace {

using kest::gfx::CharacterRange;
using kest::gfx::RectF;
using kest::gfx::StringAlignment;
using kest::gfx::StringFormat;

// Regions this small lay out to nothing.
constexpr float kVisibleExtent = 1.1920929e-07f;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// One character per code unit, a surrogate pair as one; false for an unpaired surrogate.
bool SplitCharacters(const std::u16string& text, std::vector<CharacterRange>& out) {
  for (size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    int length = 1;
    // A valid pair becomes one range of length 2, so its halves are never measured or drawn apart.
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
      length = 2;
    else if (IsHighSurrogate(c) || IsLowSurrogate(c))
      return false;
    out.push_back(CharacterRange{static_cast<int>(i), length});
    i += static_cast<size_t>(length);
  }
  return true;
}

struct PlacedCharacter {
  CharacterRange range;
  float left;
  float top;
};

}  // namespace

LabelLayout LayOutLineSpacing(const std::u16string& text, const LabelFace& face, const LayoutBox& box,
                              int32_t horizontalAlignment, int32_t percent, bool coversBox) {
  LabelLayout result;
  const RectF layout{0, 0, box.width / face.scale, box.height};
  StringFormat format;
  format.SetAlignment(StringAlignmentOf(horizontalAlignment));

  std::vector<CharacterRange> characters;
  if (!SplitCharacters(text, characters)) return result;

  // Every character measured on one layout of the text, of which only the lines that fit in the box
  // are laid out: a character beyond them measures empty.
  std::vector<RectF> regions;
  if (kest::gfx::MeasureRanges(text, face.measuring, layout, format, characters, regions) != kest::gfx::Status::Ok)
    return result;
  std::vector<PlacedCharacter> placed;
  for (size_t i = 0; i < regions.size() && i < characters.size(); ++i)
    if (regions[i].width > kVisibleExtent && regions[i].height > kVisibleExtent)
      placed.push_back(PlacedCharacter{characters[i], regions[i].x, regions[i].y});
  if (placed.empty()) return result;

  RectF m;
  kest::gfx::MeasureString(text, face.measuring, layout, format, m);
  // The measured positions already include the alignment; keeping it would shift each character a
  // second time. This has to come after the measurement above.
  format.SetAlignment(StringAlignment::Near);
  format.SetLineAlignment(StringAlignment::Near);

  kest::gfx::Path& path = result.text;
  float smallestLeft = placed.front().left;
  float greatestTop = placed.front().top;
  for (const PlacedCharacter& c : placed) {
    // At 150 percent a top of 40 becomes 60, while a top of 0 stays put.
    const float top = static_cast<float>(percent) * c.top / 100.0f;
    const std::u16string_view character(text.data() + c.range.first, static_cast<size_t>(c.range.length));
    path.AddString(character, face.family, face.style, face.em, RectF{c.left, top, 0, 0}, format);
    smallestLeft = std::min(smallestLeft, c.left);
    greatestTop = std::max(greatestTop, top);
  }

  const float mLeft = m.x * face.scale;
  // Moves the leftmost character to the measured left edge, where the background starts. At scale
  // 1, a smallest left of 5 and m.x of 2 give dx = 3.
  const float dx = smallestLeft * face.scale - mLeft;
  path.Scale(face.scale, 1.0f);
  path.Translate(box.x - dx, box.y);

  result.outcome = LayoutOutcome::kLaidOut;
  if (coversBox) {
    result.area = BackgroundArea::kBox;
    result.background = RectF{box.x, box.y, box.width, box.height};
  } else {
    const int emHeight = face.family.GetEmHeight(face.style);
    // Converts font design units to the em size: spacing 2400 with em height 2000 at em 20 gives
    // 24.
    const float lineHeight =
        emHeight > 0 ? static_cast<float>(face.family.GetLineSpacing(face.style)) * face.em / emHeight : 0.0f;
    result.area = BackgroundArea::kText;
    // Reaches one line height below the lowest scaled top: 24 + 60 - 0 = 84.
    result.background = RectF{box.x + mLeft, box.y + m.y, m.width * face.scale, lineHeight + greatestTop - m.y};
  }
  return result;
}

}  // namespace orvane
