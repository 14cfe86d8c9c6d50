#pragma once
// Command bytes to a serial port, a device node (parallel port or USB printer) or a network
// printer. Each opens its device or connection, writes, closes it again and returns its outcome.

#include <cstdint>
#include <string>

#include "label/call/print_outcome.h"

namespace orvane {

// Command bytes to the serial port portName ("COM1"; a route setting maps it to its device, unless
// the port has a devicePath of its own). byteSize 5 to 8, parity 0 none, 1 odd, 2 even, 3 mark,
// 4 space; stopBits 0 one, 2 two. timedOut is set when the device took no more bytes within the
// write time-out.
PrintOutcome WriteComPort(const char* bytes, int32_t length, const std::u16string& portName, int32_t baudRate,
                          uint8_t byteSize, uint8_t parity, uint8_t stopBits, const std::u16string& devicePath,
                          bool& timedOut);

// The codes and texts of a device node's failures.
struct DeviceRouteCodes {
  int32_t openFailed;
  const char16_t* openFailedText;
  int32_t writeFailed;
  const char16_t* writeFailedText;
};
extern const DeviceRouteCodes kLptRouteCodes;
extern const DeviceRouteCodes kUsbRouteCodes;

// Command bytes to the device node devicePath (UTF-8), written in one go; timedOut as for
// WriteComPort.
PrintOutcome WriteDeviceNode(const std::string& bytes, const std::string& devicePath, const DeviceRouteCodes& codes,
                             bool& timedOut);

// Command bytes to a network printer at a dotted IPv4 address; the printer's reply code and text
// are the outcome.
PrintOutcome WriteNetworkPrinter(const char* bytes, int32_t length, const std::u16string& address, int32_t port);

}  // namespace orvane
