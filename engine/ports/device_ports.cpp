/*
 * Sends a record to a parallel, serial, network or USB printer through the context. The LPT and
 * USB ports hand the record over as it is, while the COM and network ports first have the context
 * turn it into command bytes and then send those. Each port passes its own copies times the
 * record's count.
 */
#include "engine/ports/device_ports.h"

#include <string>

#include "engine/context/lfx_context.h"

namespace orvane {

int32_t ParamLPT::Write(LFXContext& context, const char* data, int32_t dataLength, int32_t count) {
  return context.WriteLpt(printDefault, data, dataLength, CopiesFor(count), portName);
}

int32_t ParamCOM::Write(LFXContext& context, const char* data, int32_t dataLength, int32_t count) {
  std::string bytes;
  // A non-zero status returns before anything is sent and becomes the record's code.
  if (const int32_t status = context.PrintCommands(printDefault, CopiesFor(count), data, dataLength, bytes);
      status != 0)
    return status;
  return context.WriteCom(bytes.data(), static_cast<int32_t>(bytes.size()), portName, rate, byteSize, parity,
                          stopBits);
}

int32_t ParamNetwork::Write(LFXContext& context, const char* data, int32_t dataLength, int32_t count) {
  std::string bytes;
  if (const int32_t status = context.PrintCommands(printDefault, CopiesFor(count), data, dataLength, bytes);
      status != 0)
    return status;
  return context.WriteNetwork(bytes.data(), static_cast<int32_t>(bytes.size()), address, port);
}

int32_t ParamUSB::Write(LFXContext& context, const char* data, int32_t dataLength, int32_t count) {
  return context.WriteUsb(printDefault, data, dataLength, CopiesFor(count), path);
}

}  // namespace orvane
