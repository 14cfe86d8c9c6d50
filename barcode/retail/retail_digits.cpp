#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "barcode/retail/retail_shape.h"
#include "barcode/text/glyph_outline.h"

namespace BarcodeLib::retail {

using kest::gfx::GlyphText;
using kest::gfx::RectF;
using kest::gfx::StringAlignment;
using kest::gfx::StringFormat;

namespace {

// The outside digits of UPC-A and UPC-E are set smaller.
constexpr float kSmallDigitScale = 0.7f;
constexpr float kTextGap = 2.0f;

StringFormat DigitFormat() {
  StringFormat format(kest::gfx::string_format_flags::kNoWrap);
  format.SetAlignment(StringAlignment::Near);
  format.SetLineAlignment(StringAlignment::Near);
  return format;
}

struct Digit {
  std::shared_ptr<const BoundedOutline> glyph;
  float shiftY = 0;  // brings a smaller digit onto the common baseline
};

// The digits 0-9 of a face at one size and scale as CharacterOutline gives them, found as they are
// first asked for.
class DigitSet {
 public:
  DigitSet() = default;
  DigitSet(const GlyphFace& face, float emSize, float sx)
      : family_(face.family), style_(face.style), emSize_(emSize), sx_(sx) {}

  bool Holds(const GlyphFace& face, float emSize, float sx) const {
    return family_.GetImpl() != nullptr && family_.GetImpl() == face.family.GetImpl() && style_ == face.style &&
           std::bit_cast<std::uint32_t>(emSize_) == std::bit_cast<std::uint32_t>(emSize) &&
           std::bit_cast<std::uint32_t>(sx_) == std::bit_cast<std::uint32_t>(sx);
  }
  // CharacterOutline of the one character c (a code unit) with the set's face, size and scale.
  std::shared_ptr<const BoundedOutline> Of(std::u16string_view c, const GlyphFace& face) {
    if (c[0] < u'0' || c[0] > u'9') return CharacterOutline(c, face, emSize_, sx_);
    std::shared_ptr<const BoundedOutline>& digit = digits_[std::size_t(c[0] - u'0')];
    if (!digit) digit = CharacterOutline(c, face, emSize_, sx_);
    return digit;
  }

 private:
  kest::gfx::FontFamily family_;  // keeps the family's address from being reused
  int style_ = 0;
  float emSize_ = 0, sx_ = 1;
  std::array<std::shared_ptr<const BoundedOutline>, 10> digits_;
};

// This thread's digits of face with DigitFormat at emSize and sx: it keeps the sets of the two sizes
// last used (a symbol's full-size and smaller digits), so that a symbol looks its face up once a size
// rather than once a digit. Valid until the next call.
DigitSet& DigitsOf(const GlyphFace& face, float emSize, float sx) {
  thread_local std::array<DigitSet, 2> sets;
  thread_local std::size_t older = 0;
  std::size_t at = 0;
  while (at < sets.size() && !sets[at].Holds(face, emSize, sx)) ++at;
  if (at == sets.size()) {
    at = older;
    sets[at] = DigitSet(face, emSize, sx);
  }
  older = 1 - at;
  return sets[at];
}

}  // namespace

void AddRetailDigits(const RetailShape& shape, BarcodePath& path, const TargetSize* targetSize,
                     const std::u16string& text, int32_t moduleWidth, size_t moduleCount, uint8_t textPosition,
                     float textOffsetY, float fontSize, const BarcodeFont& font, bool checkDigit) {
  const GlyphFace face(font, DigitFormat());

  const float m = targetSize != nullptr ? static_cast<float>(path.width) / static_cast<float>(moduleCount)
                                        : static_cast<float>(moduleWidth);
  const auto w = static_cast<float>(path.width);
  const float sx = font.HorizontalScale();
  const float fullAscent = CellAscent(face, fontSize);

  // The digits at full size first: the line's top and height are theirs.
  std::vector<Digit> digits(text.size());
  std::vector<const GlyphText*> fullSize(text.size());
  DigitSet& fullSizeDigits = DigitsOf(face, fontSize, sx);
  for (size_t i = 0; i < text.size(); ++i) {
    digits[i].glyph = fullSizeDigits.Of(std::u16string_view(text).substr(i, 1), face);
    fullSize[i] = &digits[i].glyph->outline;
  }
  const RectF t = TextTopAndHeight(text, fullSize, face, fontSize);
  const float y = textPosition == 1 ? -t.height - textOffsetY - kTextGap
                                    : static_cast<float>(path.height) + textOffsetY + kTextGap;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool outside = i == shape.leftDigit || i == shape.rightDigit;
    if (!outside || !shape.smallOutsideDigits) continue;
    const float size = fontSize * kSmallDigitScale;
    digits[i].glyph = DigitsOf(face, size, sx).Of(std::u16string_view(text).substr(i, 1), face);
    if (size != fontSize) digits[i].shiftY = fullAscent - CellAscent(face, size);
  }

  std::vector<float> xs(text.size(), 0.0f);
  if (shape.leftDigit != kNoDigit) xs[shape.leftDigit] = -digits[shape.leftDigit].glyph->bounds.width - 2 * m;
  if (shape.rightDigit != kNoDigit) xs[shape.rightDigit] = w + 2 * m;
  for (size_t g = 0; g < shape.groupCount; ++g) {
    const DigitGroup& group = shape.groups[g];
    float sum = 0;
    for (size_t i = group.first; i <= group.last; ++i) sum += digits[i].glyph->bounds.width;
    const float gap = (group.span * m - sum) / static_cast<float>(group.last - group.first);
    float x = group.start * m;
    for (size_t i = group.first; i <= group.last; ++i) {
      xs[i] = x;
      x += digits[i].glyph->bounds.width + gap;
    }
  }

  const size_t checkIndex = text.size() - 1;
  const size_t shown = checkDigit || text.empty() ? text.size() : checkIndex;
  // The digits shown, as they are set, for room made in the line once.
  std::vector<const GlyphText*>& setDigits = fullSize;
  for (size_t i = 0; i < shown; ++i) setDigits[i] = &digits[i].glyph->outline;
  GlyphText textPath;
  textPath.Reserve(std::span(setDigits).first(shown));
  for (size_t i = 0; i < shown; ++i) {
    const BoundedOutline& digit = *digits[i].glyph;
    textPath.AddText(digit.outline, xs[i] - digit.bounds.x, y - t.y + digits[i].shiftY);
  }
  const RectF assembled = textPath.GetBounds();
  path.bounds = kest::gfx::UnionRect(path.bounds, RectF{xs[0], y, assembled.width, assembled.height});
  path.AddText(std::move(textPath));
}

}  // namespace BarcodeLib::retail
