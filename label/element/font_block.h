#pragma once
// The 92-byte font block of text-bearing records (the Windows LOGFONTW layout, little-endian).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace orvane {

inline constexpr size_t kFontBlockSize = 92;

struct FontBlock {
  int32_t height = 0;  // em height: 0.01 mm in records, dots once the element has copied it
  int32_t width = 0;   // horizontal scale in 1/10000; <= 0 or 10000: none
  int32_t escapement = 0;
  int32_t orientation = 0;
  int32_t weight = 0;  // >= 700: bold
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t charSet = 0;
  uint8_t outPrecision = 0;
  uint8_t clipPrecision = 0;
  uint8_t quality = 0;
  uint8_t pitchAndFamily = 0;
  std::array<char16_t, 32> faceName{};  // UTF-16, NUL-terminated when shorter than 32 units

  // The family name up to its NUL (at most 32 units).
  std::u16string FaceName() const;
  // Horizontal glyph scale: 1 for no scaling, else width / 10000.
  double HorizontalScale() const;
};

// False when fewer than 92 bytes are given.
bool ReadFontBlock(const uint8_t* bytes, size_t size, FontBlock& out);

// The copy an element keeps: the height turned from 0.01 mm into dots at dpi.
FontBlock FontBlockInDots(const FontBlock& block, int32_t dpi);
// The block at `bytes` (92 bytes the caller has) read and turned into dots at dpi.
FontBlock ReadFontBlockInDots(const uint8_t* bytes, int32_t dpi);

// Font style bits: 1 bold (weight >= 700), 2 italic, 4 underline, 8 strike-out.
int32_t GetFontStyle(const FontBlock& block);

inline constexpr int32_t kFontStyleBold = 1;
inline constexpr int32_t kFontStyleItalic = 2;
inline constexpr int32_t kFontStyleUnderline = 4;
inline constexpr int32_t kFontStyleStrikeout = 8;

}  // namespace orvane
