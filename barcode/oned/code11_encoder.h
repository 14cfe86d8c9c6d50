#pragma once
// Code 11: a module string (narrow element one module, wide two) of digits and '-', with the
// modulo-11 check characters C and, for longer texts, K.

#include "barcode/oned/barcode_encoder.h"

namespace BarcodeLib {

class Code11Encoder : public BarcodeEncoder {
 public:
  void CheckDigit(const std::u16string& text, std::u16string& out) override;
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;

 private:
  const char* gap_ = "0";
  const char* startStop_ = "1011001";
};

}  // namespace BarcodeLib
