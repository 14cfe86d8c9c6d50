/*
 * Ties one print job together by passing its context, label id, primary key and serial-number
 * sources to the port for each record. The calls go in the order OpenPort, PrintRecord per record,
 * ClosePort. Where the port's Open and Close return 0 for success, the wrappers here return 1.
 */
#include "engine/ports/print_thread_params.h"

#include <algorithm>
#include <utility>

namespace orvane {

PrintThreadParams::PrintThreadParams(std::unique_ptr<PrintParams> jobPort, UserMessageSink notifySink,
                                     int32_t pause)
    : notify(std::move(notifySink)), pauseMs(std::max(pause, kMinPauseMs)), port(std::move(jobPort)) {
  // Without a notify sink the port keeps the one it already has.
  if (port && notify) port->userMessages = notify;
}

PrintThreadParams::~PrintThreadParams() = default;

int32_t PrintThreadParams::PrintRecord(const char* data, int32_t dataLength, int32_t count,
                                       PrintRecordResult& result) {
  // Returns with result untouched.
  if (!port) return 0;
  return port->Print(context, labelId, primaryKey, flowDataSources.empty() ? nullptr : flowDataSources.data(),
                     static_cast<int32_t>(flowDataSources.size()), data, dataLength, count, result);
}

int32_t PrintThreadParams::OpenPort() { return port && port->Open(context) == 0 ? 1 : 0; }

int32_t PrintThreadParams::ClosePort() { return port && port->Close(context) == 0 ? 1 : 0; }

}  // namespace orvane
