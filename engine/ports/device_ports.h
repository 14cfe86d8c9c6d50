#pragma once
// Ports that write printer commands to a device route: parallel, serial, USB and network printers.

#include <cstdint>
#include <string>

#include "engine/ports/print_params.h"

namespace orvane {

class ParamLPT : public PrintParams {
 public:
  ParamLPT() : PrintParams(kPortLpt) {}
  int32_t Write(LFXContext& context, const char* data, int32_t dataLength, int32_t count) override;

  std::u16string portName;  // "LPT1"
};

class ParamCOM : public PrintParams {
 public:
  ParamCOM() : PrintParams(kPortCom) {}
  int32_t Write(LFXContext& context, const char* data, int32_t dataLength, int32_t count) override;

  std::u16string portName;  // "COM1"
  int32_t rate = 9600;
  uint8_t byteSize = 8;
  uint8_t parity = 0;
  uint8_t stopBits = 0;
};

class ParamNetwork : public PrintParams {
 public:
  ParamNetwork() : PrintParams(kPortNetwork) {}
  int32_t Write(LFXContext& context, const char* data, int32_t dataLength, int32_t count) override;

  std::u16string address;  // dotted IPv4
  uint16_t port = 0;
};

class ParamUSB : public PrintParams {
 public:
  ParamUSB() : PrintParams(kPortUsb) {}
  int32_t Write(LFXContext& context, const char* data, int32_t dataLength, int32_t count) override;

  std::u16string path;  // device path
};

}  // namespace orvane
