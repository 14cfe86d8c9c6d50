#pragma once
// Postnet: a bar-height string ('1' tall, '0' short) of digits, five bars per digit between two
// frame bars, with a modulo-10 check digit.

#include <string_view>

#include "barcode/oned/barcode_encoder.h"

namespace BarcodeLib {

class PostNetEncoder : public BarcodeEncoder {
 public:
  // Characters other than digits add nothing here; the encoding refuses them.
  void CheckDigit(const std::u16string& text, std::u16string& out) override;
  void Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
              bool addCheck) override;

 private:
  std::string_view frame_ = "1";
};

}  // namespace BarcodeLib
