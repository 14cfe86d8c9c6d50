#pragma once
// Text elements built from records whose lengths convert to whole dots at 203 dpi.

#include <memory>
#include <string>

#include "label/text/k_label.h"
#include "tests/label/element_drawing.h"
#include "tests/support/lfx_builder.h"

namespace kest::test {

inline constexpr int32_t kTextDpi = 203;

// Record offsets of the text record's flags and fields.
namespace text_field {
inline constexpr size_t kReverse = 1, kFreeText = 2, kSingleLine = 3, kCoversBox = 4, kShrink = 7,
                        kFormatType = 9, kCompress = 11, kTextColor = 32, kBackgroundColor = 36,
                        kHorizontalAlignment = 40, kVerticalAlignment = 44, kLineSpacing = 48,
                        kCharsPerLine = 52;
}

struct TextSpec {
  int x = 20, y = 20, width = 300, height = 120;  // dots
  int em = 40;                                     // dots
  std::u16string face = u"Arial";
  int32_t fontWidth = 0;
  std::u16string text = u"Label";
  int32_t textColor = 0;
  int32_t backgroundColor = -1;
  int32_t rotation = 0;
  int32_t horizontal = 0, vertical = 0;
  int32_t lineSpacing = 0, charsPerLine = 0;
  bool reverse = false, freeText = false, singleLine = false, coversBox = false, shrink = false,
       compress = false;
};

inline LfxRecord TextRecord(const TextSpec& spec) {
  LfxFont font;
  font.height = RecordFor(spec.em, kTextDpi);
  font.width = spec.fontWidth;
  font.face = spec.face;
  LfxRecord record = LfxRecord::Make(lfx_code::kText);
  record.Box(RecordFor(spec.x, kTextDpi), RecordFor(spec.y, kTextDpi), RecordFor(spec.width, kTextDpi),
             RecordFor(spec.height, kTextDpi))
      .Rotation(spec.rotation)
      .Font(font)
      .U8(text_field::kReverse, spec.reverse)
      .U8(text_field::kFreeText, spec.freeText)
      .U8(text_field::kSingleLine, spec.singleLine)
      .U8(text_field::kCoversBox, spec.coversBox)
      .U8(text_field::kShrink, spec.shrink)
      .U8(text_field::kCompress, spec.compress)
      .I32(text_field::kTextColor, spec.textColor)
      .I32(text_field::kBackgroundColor, spec.backgroundColor)
      .I32(text_field::kHorizontalAlignment, spec.horizontal)
      .I32(text_field::kVerticalAlignment, spec.vertical)
      .I32(text_field::kLineSpacing, spec.lineSpacing)
      .I32(text_field::kCharsPerLine, spec.charsPerLine);
  return record;
}

inline std::unique_ptr<orvane::KLabel> MakeText(const TextSpec& spec) {
  const std::vector<uint8_t> bytes = TextRecord(spec).Bytes();
  auto label = std::make_unique<orvane::KLabel>(kTextDpi, bytes.data(), bytes.size());
  label->SetTemplateTexts(spec.text, u"");
  return label;
}

// The element drawn in colour (or mono) on a white page large enough for every test box.
inline gfx::Bitmap DrawText(const TextSpec& spec, bool mono = false, int pageWidth = 700, int pageHeight = 500) {
  auto label = MakeText(spec);
  return DrawOnWhite(*label, pageWidth, pageHeight, mono);
}

}  // namespace kest::test
