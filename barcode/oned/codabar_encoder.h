#pragma once
// Codabar: an element string framed by the start character A and the stop character B.

#include "barcode/oned/barcode_encoder.h"

namespace BarcodeLib {

class CodabarEncoder : public BarcodeEncoder {
 public:
  // Codabar has no check character: out is cleared and stays empty.
  void CheckDigit(const std::u16string& text, std::u16string& out) override;
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;

 private:
  const char* gap_ = "0";
  const char* start_ = "0011010";
  const char* stop_ = "0101001";
};

}  // namespace BarcodeLib
