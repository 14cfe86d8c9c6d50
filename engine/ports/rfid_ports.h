#pragma once
// Ports of the RFID kits: the BaoBi add-in and the DASCOM library.

#include <cstdint>
#include <string>

#include "engine/ports/print_params.h"

namespace orvane {

class ParamBaoBi : public PrintParams {
 public:
  ParamBaoBi() : PrintParams(kPortBaoBi) {}
  int32_t Write(LFXContext& context, const char* data, int32_t dataLength, int32_t count) override;

  std::u16string printer;
  std::u16string paper;
  int32_t chipClass = 0;
  int32_t upChannel = 0;
  int32_t autoAdaptive = 0;  // kept with the port; the add-in does not take them
  int32_t singleColor = 0;
};

// Opened before the first record of a job (the printer is selected) and closed after the last.
class ParamDascom : public PrintParams {
 public:
  ParamDascom() : PrintParams(kPortDascom) {}
  int32_t Open(LFXContext& context) override;
  // One label per record: the copies are not used.
  int32_t Write(LFXContext& context, const char* data, int32_t dataLength, int32_t count) override;
  int32_t Close(LFXContext& context) override;

  std::u16string device;
  std::u16string key;  // tag key: never logged or shown
  int32_t move = 25;
  int32_t mode = 0;     // 0 MIFARE Classic, 1 ISO 15693
  int32_t keyType = 0;  // 0 or 1
  int32_t singleColor = 0;  // kept with the port; the route does not take it
};

}  // namespace orvane
