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

struct TextSetup {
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

inline LfxRecord TextRecord(const TextSetup& setup) {
  LfxFont font;
  font.height = RecordFor(setup.em, kTextDpi);
  font.width = setup.fontWidth;
  font.face = setup.face;
  LfxRecord record = LfxRecord::Make(lfx_code::kText);
  record.Box(RecordFor(setup.x, kTextDpi), RecordFor(setup.y, kTextDpi), RecordFor(setup.width, kTextDpi),
             RecordFor(setup.height, kTextDpi))
      .Rotation(setup.rotation)
      .Font(font)
      .U8(text_field::kReverse, setup.reverse)
      .U8(text_field::kFreeText, setup.freeText)
      .U8(text_field::kSingleLine, setup.singleLine)
      .U8(text_field::kCoversBox, setup.coversBox)
      .U8(text_field::kShrink, setup.shrink)
      .U8(text_field::kCompress, setup.compress)
      .I32(text_field::kTextColor, setup.textColor)
      .I32(text_field::kBackgroundColor, setup.backgroundColor)
      .I32(text_field::kHorizontalAlignment, setup.horizontal)
      .I32(text_field::kVerticalAlignment, setup.vertical)
      .I32(text_field::kLineSpacing, setup.lineSpacing)
      .I32(text_field::kCharsPerLine, setup.charsPerLine);
  return record;
}

inline std::unique_ptr<orvane::KLabel> MakeText(const TextSetup& setup) {
  const std::vector<uint8_t> bytes = TextRecord(setup).Bytes();
  auto label = std::make_unique<orvane::KLabel>(kTextDpi, bytes.data(), bytes.size());
  label->SetTemplateTexts(setup.text, u"");
  return label;
}

// The element drawn in colour (or mono) on a white page large enough for every test box.
inline gfx::Bitmap DrawText(const TextSetup& setup, bool mono = false, int pageWidth = 700, int pageHeight = 500) {
  auto label = MakeText(setup);
  return DrawOnWhite(*label, pageWidth, pageHeight, mono);
}

}  // namespace kest::test
