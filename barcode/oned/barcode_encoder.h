#pragma once
// The interface every 1D encoder implements.
//
// Encode turns a text into a pattern string of '0' and '1' (modules, wide-narrow elements or
// tall-short bars, by symbology) and appends, for each encoded character, the index in the pattern
// at which its pattern begins. A refused value is thrown as an EncodeError: a pointer to a fixed
// message text. The builders catch it; nothing else is thrown.

#include <string>
#include <vector>

namespace BarcodeLib {

using EncodeError = const char16_t*;

class BarcodeEncoder {
 public:
  // Clears out and writes the check character(s) of text into it.
  virtual void CheckDigit(const std::u16string& text, std::u16string& out) = 0;
  // With addCheck the check characters are appended to text before encoding. out is cleared and
  // receives the pattern; positions are appended to segments.
  virtual void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                      bool addCheck) = 0;

 protected:
  BarcodeEncoder() = default;
  BarcodeEncoder(const BarcodeEncoder&) = default;
  BarcodeEncoder& operator=(const BarcodeEncoder&) = default;
  // Encoders live on the stack of their caller and are never deleted through the base.
  ~BarcodeEncoder() = default;

  // Appends the check characters of text, as the encoder's own CheckDigit gives them.
  void AppendCheckDigit(std::u16string& text) {
    std::u16string check;
    CheckDigit(text, check);
    text += check;
  }
};

}  // namespace BarcodeLib
