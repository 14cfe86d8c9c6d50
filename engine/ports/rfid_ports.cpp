/*
 * Connects the two RFID kits to the port interface. The BaoBi port needs only Write, which goes
 * through the context. The DASCOM port selects its printer in Open and clears the selection in
 * Close, both through the shared ThermalBinding instance, and its Write passes the device and key
 * through the context for each record.
 */
#include "engine/ports/rfid_ports.h"

#include <string>

#include "common/text/text_convert.h"
#include "engine/context/lfx_context.h"
#include "engine/ports/port_messages.h"
#include "engine/rfid/thermal_binding.h"

namespace orvane {
namespace {

// The kit's result with the text of its failure or success.
PrintOutcome KitOutcome(int32_t status, const char16_t* failedText, const char16_t* doneText) {
  // Status 0 gives the success text alone; status 7 gives the failure text with 7 appended.
  return {status, status != 0 ? failedText + Utf8ToWide(std::to_string(status)) : std::u16string(doneText)};
}

const PrintOutcome kNotLoaded{kDascomNotLoaded, kDascomNotLoadedText};

}  // namespace

int32_t ParamBaoBi::Write(LFXContext& context, const char* data, int32_t dataLength, int32_t count) {
  return context.PrintBaoBi(printDefault, data, dataLength, CopiesFor(count), printer, paper, chipClass, upChannel);
}

int32_t ParamDascom::Open(LFXContext& context) {
  ThermalBinding& binding = ThermalBinding::Instance();
  // The binding is called only once its library is loaded; otherwise the outcome is -100 with its
  // own text.
  if (!binding.loaded()) return context.Report(kNotLoaded);
  std::string deviceUtf8;
  WideToUtf8(device, deviceUtf8);
  // Success is reported as well, so the context receives the opened text with status 0.
  return context.Report(KitOutcome(binding.OpenPrinter(deviceUtf8, mode), kDascomOpenFailedText, kDascomOpenedText));
}

int32_t ParamDascom::Write(LFXContext& context, const char* data, int32_t dataLength, int32_t) {
  return context.PrintDascom(printDefault, data, dataLength, device, key, move, mode, keyType);
}

int32_t ParamDascom::Close(LFXContext& context) {
  ThermalBinding& binding = ThermalBinding::Instance();
  if (!binding.loaded()) return context.Report(kNotLoaded);
  return context.Report(KitOutcome(binding.ClearSelectedPrinter(), kDascomCloseFailedText, kDascomClosedText));
}

}  // namespace orvane
