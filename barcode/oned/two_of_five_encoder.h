#pragma once
// Standard (industrial) and Interleaved 2 of 5: element strings of digits, five elements per digit
// with two of them wide, and an optional modulo-10 check digit.

#include "barcode/oned/barcode_encoder.h"

namespace BarcodeLib {

class Standard2of5Encoder : public BarcodeEncoder {
 public:
  Standard2of5Encoder() : Standard2of5Encoder("101000", "10001") {}

  // Weights 3 and 1 alternating from the leftmost digit.
  void CheckDigit(const std::u16string& text, std::u16string& out) override;
  // Each digit is five bars, each followed by a narrow space.
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;

 protected:
  Standard2of5Encoder(const char* start, const char* stop) : start_(start), stop_(stop) {}

  const char* start_;
  const char* stop_;
};

class Interleaved2of5Encoder : public Standard2of5Encoder {
 public:
  Interleaved2of5Encoder() : Standard2of5Encoder("0000", "100") {}

  // Digit pairs: the first digit in the bars, the second in the spaces. A text of odd length gets
  // a leading '0' (with addCheck, before the check digit is added) so that every digit is encoded.
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;
};

}  // namespace BarcodeLib
