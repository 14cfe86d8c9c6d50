// WriteDeviceNode: one sheet's command bytes to a parallel or USB printer.

#include "engine/route/device_routes.h"
#include "engine/route/route_messages.h"
#include "engine/route/route_settings.h"
#include "platform/devices/device_file.h"

namespace orvane {

// The writer is shared, and these tables give it each route's own results: a failed open is -72
// for LPT and -92 for USB.
const DeviceRouteCodes kLptRouteCodes{kLptOpenFailed, kLptOpenFailedText, kLptWriteFailed, kLptWriteFailedText};
const DeviceRouteCodes kUsbRouteCodes{kUsbOpenFailed, kUsbOpenFailedText, kUsbWriteFailed, kUsbWriteFailedText};

// Opens the node, writes the whole sheet under the configured device timeout and reports the
// outcome in the codes passed in. timedOut is assigned only when the write fails; otherwise the
// caller's value stays.
PrintOutcome WriteDeviceNode(const std::string& bytes, const std::string& devicePath, const DeviceRouteCodes& codes,
                             bool& timedOut) {
  kest::devices::DeviceFile device;
  if (!device.Open(devicePath)) return {codes.openFailed, codes.openFailedText};
  size_t written = 0;
  if (!device.WriteAll(bytes.data(), bytes.size(), CurrentRouteSettings().deviceWriteTimeoutMs, written)) {
    timedOut = device.TimedOut();
    return {codes.writeFailed, codes.writeFailedText};
  }
  return {0, kPrintedText};
}

}  // namespace orvane
