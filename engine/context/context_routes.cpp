// The template context's output routes: serial, parallel, USB and network printers, installed
// printers and the RFID kits.

#include <utility>

#include "common/text/text_convert.h"
#include "engine/context/lfx_context.h"
#include "engine/draw/draw_pages.h"
#include "engine/rfid/kit_prints.h"
#include "engine/route/device_routes.h"
#include "engine/route/printer_routes.h"
#include "engine/route/route_settings.h"
#include "label/call/print_call.h"
#include "platform/spooler/printer_settings.h"

namespace orvane {

int32_t LFXContext::WriteCom(const char* bytes, int32_t length, const std::u16string& portName, int32_t baudRate,
                             uint8_t byteSize, uint8_t parity, uint8_t stopBits, const std::u16string& devicePath) {
  // Cleared first, so that a time-out left by an earlier route is not read as belonging to this
  // write.
  writeTimedOut = false;
  return Report(WriteComPort(bytes, length, portName, baudRate, byteSize, parity, stopBits, devicePath, writeTimedOut));
}

int32_t LFXContext::WriteNetwork(const char* bytes, int32_t length, const std::u16string& address, int32_t port) {
  return Report(WriteNetworkPrinter(bytes, length, address, port));
}

// Two stages in a fixed order: the whole sheet is encoded into memory, and only then is the device
// node written. An encoding failure therefore sends nothing to the device. The flag is cleared
// before the encoding, so a call that fails there does not show an old time-out.
int32_t LFXContext::WriteDevice(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                                const std::string& devicePath, const DeviceRouteCodes& codes) {
  writeTimedOut = false;
  std::string commands;
  // PrintCommands has already put its failure into status and message, so the code is returned
  // without a second Report.
  if (const int32_t printed = PrintCommands(printDefault, copies, data, dataLength, commands); printed != 0)
    return printed;
  return Report(WriteDeviceNode(commands, devicePath, codes, writeTimedOut));
}

int32_t LFXContext::WriteLpt(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                             const std::u16string& portName, const std::u16string& devicePath) {
  // The port name, the optional device path and the current route settings are resolved to one
  // path first; from there the parallel port shares WriteDevice with USB and differs only in the
  // path and the route codes.
  return WriteDevice(printDefault, data, dataLength, copies,
                     DevicePathOfPort(CurrentRouteSettings(), portName, devicePath), kLptRouteCodes);
}

int32_t LFXContext::WriteUsb(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                             const std::u16string& devicePath) {
  // WriteDevice takes its path as UTF-8, so the wide path is converted here. No route setting is
  // consulted, so the caller has to name the device itself.
  std::string path;
  WideToUtf8(devicePath, path);
  return WriteDevice(printDefault, data, dataLength, copies, path, kUsbRouteCodes);
}

int32_t LFXContext::SetupPrinterDevMode(int32_t keep, const std::u16string& printerName,
                                        kest::spooler::PrinterSettings& settings) {
  // 1 means success here, the reverse of the print calls, where 0 does. Nothing goes through
  // Report, so status and message keep their values.
  return SheetPrinterSettings(paper, keep, printerName, settings) ? 1 : 0;
}

int32_t LFXContext::PrintToPrinter(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                                   const std::u16string& printerName, int32_t raw, int32_t autoAdaptive,
                                   int32_t mono) {
  if (raw != 0) return PrintRawDocument(printDefault, data, dataLength, copies, printerName);
  // A printer whose settings cannot be prepared prints with its own.
  kest::spooler::PrinterSettings settings;
  // The settings are prepared only when autoAdaptive is 0. With autoAdaptive 1 the left side is
  // already false, SetupPrinterDevMode is not called, and the drawn pages get a null settings
  // pointer and autoFit 1. With autoAdaptive 0 and a result of 1 they get the prepared settings
  // and autoFit 0.
  const bool prepared = autoAdaptive == 0 && SetupPrinterDevMode(0, printerName, settings) == 1;
  return PrintDrawnPages(printDefault, data, dataLength, copies, printerName, prepared ? &settings : nullptr,
                         autoAdaptive, mono);
}

int32_t LFXContext::PrintRawDocument(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                                     const std::u16string& printerName) {
  std::string commands;
  // Encoding comes first and ends the call on failure, so no document is spooled for a sheet that
  // could not be encoded.
  if (const int32_t printed = PrintCommands(printDefault, copies, data, dataLength, commands); printed != 0)
    return printed;
  // A spooled document leaves status and message as command printing left them.
  return ReportFailure(SpoolRawDocument(printerName, commands));
}

int32_t LFXContext::PrintDrawnPages(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                                    const std::u16string& printerName, const kest::spooler::PrinterSettings* settings,
                                    int32_t autoFit, int32_t mono) {
  // The document stage gets the drawing as a callback and returns a single outcome for both, which
  // is reported once. The lambda calls DrawSheetPages and not DrawPages, because DrawPages would
  // report by itself and give back only a number. It captures this call's arguments by reference,
  // so it must not be kept after the call.
  return Report(PrintDrawnDocument(printerName, settings, paper.dpi, [&](PageDevice& pages) {
    // Opened inside the callback, so the limits of the call cover the drawing of the pages and not
    // the work done around the callback.
    PrintCallScope printCall(drops);
    return DrawSheetPages(*this, printDefault, data, dataLength, pages, autoFit, mono, copies);
  }));
}

int32_t LFXContext::PrintBaoBi(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                               const std::u16string& printer, const std::u16string& paperName, int32_t chipClass,
                               int32_t upChannel) {
  // The kit works on the whole template context and returns one outcome; success and failure alike
  // replace status and message.
  return Report(
      PrintBaoBiLabel(*this, printDefault, data, dataLength, copies, printer, paperName, chipClass, upChannel));
}

int32_t LFXContext::PrintDascom(int32_t printDefault, const char* data, int32_t dataLength,
                                const std::u16string& device, const std::u16string& key, int32_t move, int32_t mode,
                                int32_t keyType) {
  return Report(PrintDascomLabel(*this, printDefault, data, dataLength, device, key, move, mode, keyType));
}

}  // namespace orvane
