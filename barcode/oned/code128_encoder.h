#pragma once
// Code 128 module strings: automatic code sets (Code128Encoder), set A or set B only, and digit
// pairs preferred (Code128CEncoder). The check symbol is always written and never enters the text.

#include <string_view>

#include "barcode/oned/barcode_encoder.h"

namespace BarcodeLib {

// In the text of the automatic encoder: application-identifier parentheses, shown as '(' and ')'
// but not encoded, and FNC1, encoded but not shown.
inline constexpr char16_t kCode128AiOpen = 0xFF08;
inline constexpr char16_t kCode128AiClose = 0xFF09;
inline constexpr char16_t kCode128Fnc1Char = 0xFF1A;
// FNC1 in the text of the set A and set B encoders.
inline constexpr char16_t kCode128FixedSetFnc1Char = 0x0080;

class Code128Encoder : public BarcodeEncoder {
 public:
  // Code 128 has no optional check character: out is cleared and stays empty.
  void CheckDigit(const std::u16string& text, std::u16string& out) override;
  // Ignores addCheck; replaces text with its display form.
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;
  // The symbol value of c in set A (control characters, space to '_', FNC1) or set B (space to
  // DEL, FNC1); other characters throw.
  virtual int ValueInSetA(char16_t c);
  virtual int ValueInSetB(char16_t c);

 protected:
  std::string_view termination_ = "11";
};

class Code128AEncoder : public Code128Encoder {
 public:
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;
};

class Code128BEncoder : public Code128Encoder {
 public:
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;
};

class Code128CEncoder : public Code128Encoder {
 public:
  // Every data symbol records two positions; text is not changed.
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;
};

}  // namespace BarcodeLib
