// The Print operation of the port objects whose routes are built into the engine: parallel,
// serial, USB and installed printers.

#include "engine/context/lfx_context.h"
#include "service/ports/saved_printer_settings.h"
#include "service/ports/service_ports.h"

namespace kest::service {

int32_t CParamLPT::Print(orvane::LFXContext& context, int32_t printDefault, int32_t copies, const char* data,
                         int32_t dataLength) {
  return context.WriteLpt(printDefault, data, dataLength, copies, name, devicePath);
}

int32_t CParamCOM::Print(orvane::LFXContext& context, int32_t printDefault, int32_t copies, const char* data,
                         int32_t dataLength) {
  std::string commands;
  if (const int32_t printed = context.PrintCommands(printDefault, copies, data, dataLength, commands); printed != 0)
    return printed;
  return context.WriteCom(commands.data(), static_cast<int32_t>(commands.size()), name, baudRate, byteSize, parity,
                          stopBits, devicePath);
}

int32_t CParamUSB::Print(orvane::LFXContext& context, int32_t printDefault, int32_t copies, const char* data,
                         int32_t dataLength) {
  return context.WriteUsb(printDefault, data, dataLength, copies, name);
}

int32_t CParamPrinter::Print(orvane::LFXContext& context, int32_t printDefault, int32_t copies, const char* data,
                             int32_t dataLength) {
  if (langSet != 0) return context.PrintToPrinter(printDefault, data, dataLength, copies, name, 1, autoAdaptive,
                                                  singleColor);
  // Drawn pages start from the saved settings, also with autoAdaptive, which then keeps their paper.
  kest::spooler::PrinterSettings settings;
  const bool prepared = SetupSavedPrinterDevMode(context, autoAdaptive, name, settingsStorePath, settings) == 1;
  return context.PrintDrawnPages(printDefault, data, dataLength, copies, name, prepared ? &settings : nullptr,
                                 autoAdaptive, singleColor);
}

}  // namespace kest::service
