#pragma once
// EAN-8, EAN-13, UPC-A and UPC-E module strings with the modulo-10 check digit, which is appended
// whenever the text is one digit short (addCheck is ignored).

#include <string_view>

#include "barcode/oned/barcode_encoder.h"

namespace BarcodeLib {

class EANEncoder : public BarcodeEncoder {
 public:
  // Weights 3 and 1 alternating from the rightmost digit.
  void CheckDigit(const std::u16string& text, std::u16string& out) override;

  // True when the last character of a full-length text is the check digit of the others.
  bool CheckDigitHolds(const std::u16string& fullText);

 protected:
  // The check digit CheckDigit writes, of text given as a view; throws as CheckDigit does.
  virtual char16_t CheckDigitOf(std::u16string_view text);
  // A text of fullLength - 1 characters gets its check digit; one of fullLength must end in it (a
  // wrong one throws badCheck: no scanner would read the symbol); any other length throws badLength.
  void CompleteText(std::u16string& text, size_t fullLength, EncodeError badLength, EncodeError badCheck);
};

class EAN8Encoder : public EANEncoder {
 public:
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;
};

class EAN13Encoder : public EANEncoder {
 public:
  // The first digit is carried by the parity of the left half and has no position.
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;
};

class UPCAEncoder : public EANEncoder {
 public:
  void CheckDigit(const std::u16string& text, std::u16string& out) override;
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;
};

class UPCEEncoder : public EANEncoder {
 public:
  // Number system and check digit are carried by the parity of the six body digits.
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;

  // The UPC-A form of a 7- or 8-character UPC-E text (an eighth character is carried over).
  static void ExpandToUpcA(const std::u16string& text, std::u16string& out);

 protected:
  // The check digit of the UPC-A form of a 7-character text.
  char16_t CheckDigitOf(std::u16string_view text) override;
};

}  // namespace BarcodeLib
