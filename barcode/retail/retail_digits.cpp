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
  for (size_t i = 0; i < text.size(); ++i) {
    digits[i].glyph = CharacterOutline(std::u16string_view(text).substr(i, 1), face, fontSize, sx);
    fullSize[i] = &digits[i].glyph->outline;
  }
  const RectF t = TextTopAndHeight(text, fullSize, face, fontSize);
  const float y = textPosition == 1 ? -t.height - textOffsetY - kTextGap
                                    : static_cast<float>(path.height) + textOffsetY + kTextGap;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool outside = i == shape.leftDigit || i == shape.rightDigit;
    if (!outside || !shape.smallOutsideDigits) continue;
    const float size = fontSize * kSmallDigitScale;
    digits[i].glyph = CharacterOutline(std::u16string_view(text).substr(i, 1), face, size, sx);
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
