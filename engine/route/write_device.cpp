// LFXContext::WriteLpt and WriteUsb: one sheet's command bytes to a parallel or USB printer.

#include "common/text/text_convert.h"
#include "engine/context/lfx_context.h"
#include "engine/route/route_messages.h"
#include "engine/route/route_settings.h"
#include "platform/devices/device_file.h"

namespace orvane {
int32_t LFXContext::WriteDevice(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                                const std::string& devicePath, const DeviceRouteCodes& codes) {
  writeTimedOut = false;
  std::string commands;
  if (const int32_t printed = PrintCommands(printDefault, copies, data, dataLength, commands); printed != 0)
    return printed;
  kest::devices::DeviceFile device;
  if (!device.Open(devicePath)) return Fail(codes.openFailed, codes.openFailedText);
  size_t written = 0;
  if (!device.WriteAll(commands.data(), commands.size(), CurrentRouteSettings().deviceWriteTimeoutMs, written)) {
    writeTimedOut = device.TimedOut();
    return Fail(codes.writeFailed, codes.writeFailedText);
  }
  return Succeed(kPrintedText);
}

int32_t LFXContext::WriteLpt(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                             const std::u16string& portName, const std::u16string& devicePath) {
  return WriteDevice(printDefault, data, dataLength, copies,
                     DevicePathOfPort(CurrentRouteSettings(), portName, devicePath),
                     {kLptOpenFailed, kLptOpenFailedText, kLptWriteFailed, kLptWriteFailedText});
}

int32_t LFXContext::WriteUsb(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                             const std::u16string& devicePath) {
  std::string path;
  WideToUtf8(devicePath, path);
  return WriteDevice(printDefault, data, dataLength, copies, path,
                     {kUsbOpenFailed, kUsbOpenFailedText, kUsbWriteFailed, kUsbWriteFailedText});
}

}  // namespace orvane
