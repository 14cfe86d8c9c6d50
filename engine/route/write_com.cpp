// WriteComPort: command bytes to a serial port.

#include "common/ini/port_section_keys.h"
#include "engine/route/device_routes.h"
#include "engine/route/route_messages.h"
#include "engine/route/route_settings.h"
#include "platform/devices/device_file.h"
#include "platform/devices/serial_line.h"

namespace orvane {

PrintOutcome WriteComPort(const char* bytes, int32_t length, const std::u16string& portName, int32_t baudRate,
                          uint8_t byteSize, uint8_t parity, uint8_t stopBits, const std::u16string& devicePath,
                          bool& timedOut) {
  const RouteSettings settings = CurrentRouteSettings();
  kest::devices::DeviceFile port;
  if (!port.Open(DevicePathOfPort(settings, portName, devicePath))) return {kComOpenFailed, kComOpenFailedText};

  // A device whose settings cannot be read is written as it is set; settings the line cannot
  // take fail before anything is written.
  kest::devices::SerialLine line;
  if (line.Read(port.fd())) {
    if (!kest::port_section::IsAcceptedBaudRate(baudRate)) return {kComBaudRateInvalid, kComBaudRateInvalidText};
    if (!line.Set({baudRate, byteSize, parity, stopBits}) || !line.Write(port.fd()))
      return {kComSettingsInvalid, kComSettingsInvalidText};
  }
  size_t written = 0;
  if (length < 0 || (bytes == nullptr && length > 0)) return {kComWriteFailed, kComWriteFailedText};
  if (!port.WriteAll(bytes, static_cast<size_t>(length), settings.deviceWriteTimeoutMs, written)) {
    timedOut = port.TimedOut();
    return {kComWriteFailed, kComWriteFailedText};
  }
  return {0, kPrintedText};
}

}  // namespace orvane
