#pragma once
// An installed printer: raw command documents or drawn pages.

#include <cstdint>
#include <string>

#include "engine/ports/print_params.h"

namespace orvane {

class ParamPrinter : public PrintParams {
 public:
  ParamPrinter() : PrintParams(kPortLocal) {}
  int32_t Write(LFXContext& context, const char* data, int32_t dataLength, int32_t count) override;

  std::u16string printerName;
  int32_t langSet = 0;  // non-zero: raw command documents
  int32_t autoAdaptive = 0;
  int32_t singleColor = 0;
};

}  // namespace orvane
