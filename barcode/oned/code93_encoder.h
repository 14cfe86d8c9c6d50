#pragma once
// Code 93: a module string of nine modules per character with the two modulo-47 check characters
// C and K; Code93ExtEncoder first writes full ASCII with the four shift characters.

#include "barcode/oned/barcode_encoder.h"

namespace BarcodeLib {

// The text characters that stand for the shift characters ($), (%), (/) and (+).
inline constexpr char16_t kCode93ShiftDollar = 0x00B9;
inline constexpr char16_t kCode93ShiftPercent = 0x00B2;
inline constexpr char16_t kCode93ShiftSlash = 0x00B3;
inline constexpr char16_t kCode93ShiftPlus = 0x00A3;

class Code93Encoder : public BarcodeEncoder {
 public:
  void CheckDigit(const std::u16string& text, std::u16string& out) override;
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;

  // 0-9, A-Z, - . space $ / + % as 36 to 42, the shift characters as 43 to 46; others throw.
  static int CharValue(char16_t c);
  static char16_t ValueChar(int value);

 private:
  const char* startStop_ = "101011110";
  const char* termination_ = "1";
};

class Code93ExtEncoder : public Code93Encoder {
 public:
  // Encodes the full-ASCII expansion of text; text itself is left as it was.
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;

  static std::u16string Expand(const std::u16string& text);
};

}  // namespace BarcodeLib
