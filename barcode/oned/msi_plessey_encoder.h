#pragma once
// MSI Plessey: a module string of digits, four bits per digit from the most significant, with an
// optional modulo-10 check digit.

#include "barcode/oned/barcode_encoder.h"

namespace BarcodeLib {

class MSIPlesseyEncoder : public BarcodeEncoder {
 public:
  void CheckDigit(const std::u16string& text, std::u16string& out) override;
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;

 private:
  const char* start_ = "110";
  const char* stop_ = "1001";
};

}  // namespace BarcodeLib
