#pragma once
// Code 39: an element string of nine elements per character, framed by '*', with the optional
// modulo-43 check character; Code39ExtEncoder first writes full ASCII as pairs of Code 39 characters.

#include "barcode/oned/barcode_encoder.h"

namespace BarcodeLib {

class Code39Encoder : public BarcodeEncoder {
 public:
  void CheckDigit(const std::u16string& text, std::u16string& out) override;
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;

  // 0-9, A-Z, then - . space $ / + % as 36 to 42; any other character throws.
  static int CharValue(char16_t c);

 private:
  const char* startStop_ = "010010100";
  const char* gap_ = "0";
};

class Code39ExtEncoder : public Code39Encoder {
 public:
  // Encodes the full-ASCII expansion of text; with addCheck only the check character computed over
  // the expansion is appended to text.
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;
};

}  // namespace BarcodeLib
