/*
 * Decodes the font block of a record field by field, converts its height to dots and derives the
 * face name, glyph scale and style bits from it. Reading bytes one at a time makes the result
 * independent of the host's alignment and byte order.
 */
#include "label/element/font_block.h"

#include "label/element/record_bytes.h"
#include "label/element/units.h"

namespace orvane {

std::u16string FontBlock::FaceName() const {
  // The array bound ends the scan when all 32 units are used and no NUL exists.
  size_t length = 0;
  while (length < faceName.size() && faceName[length] != 0) ++length;
  return std::u16string(faceName.data(), length);
}

double FontBlock::HorizontalScale() const {
  // A width of 5000 gives 0.5; zero and negative widths mean no scaling.
  if (width <= 0 || width == 10000) return 1.0;
  return width / 10000.0;
}

bool ReadFontBlock(const uint8_t* bytes, size_t size, FontBlock& out) {
  // On failure out keeps whatever it held before.
  if (bytes == nullptr || size < kFontBlockSize) return false;
  out.height = ReadInt32Le(bytes);
  out.width = ReadInt32Le(bytes + 4);
  out.escapement = ReadInt32Le(bytes + 8);
  out.orientation = ReadInt32Le(bytes + 12);
  out.weight = ReadInt32Le(bytes + 16);
  out.italic = bytes[20];
  out.underline = bytes[21];
  out.strikeOut = bytes[22];
  out.charSet = bytes[23];
  out.outPrecision = bytes[24];
  out.clipPrecision = bytes[25];
  out.quality = bytes[26];
  out.pitchAndFamily = bytes[27];
  for (size_t i = 0; i < out.faceName.size(); ++i)
    out.faceName[i] = static_cast<char16_t>(bytes[28 + 2 * i] | bytes[29 + 2 * i] << 8);
  return true;
}

FontBlock FontBlockInDots(const FontBlock& block, int32_t dpi) {
  FontBlock copy = block;
  // Only the height is a length; width is a ratio and must not be scaled with dpi. A height of 353
  // at 300 dpi becomes 42.
  copy.height = ToDots(block.height, dpi);
  return copy;
}

int32_t GetFontStyle(const FontBlock& block) {
  int32_t style = 0;
  if (block.weight >= 700) style |= kFontStyleBold;
  if (block.italic != 0) style |= kFontStyleItalic;
  if (block.underline != 0) style |= kFontStyleUnderline;
  if (block.strikeOut != 0) style |= kFontStyleStrikeout;
  return style;
}

FontBlock ReadFontBlockInDots(const uint8_t* bytes, int32_t dpi) {
  FontBlock block;
  ReadFontBlock(bytes, kFontBlockSize, block);
  return FontBlockInDots(block, dpi);
}

}  // namespace orvane
