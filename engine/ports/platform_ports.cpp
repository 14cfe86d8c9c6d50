/*
 * Has the label platform pass a record to a print service, in place of the base class's post
 * followed by Write. The request names the service and its printer from the port's fields.
 */
#include "engine/ports/platform_ports.h"

#include "common/label_platform/data_service.h"
#include "engine/ports/port_messages.h"

namespace orvane {

int32_t ParamService::Print(LFXContext&, const std::u16string& labelId, const std::u16string&, const char*, int32_t,
                            const char* data, int32_t dataLength, int32_t, PrintRecordResult& result) {
  try {
    DataService* client = PlatformClient();
    if (client == nullptr) {
      result.message = kNoPlatformClientText;
      return 0;
    }
    // The reply goes straight into result.data, while PostLocked sets the code and, on failure,
    // the message.
    const bool posted = PostLocked(
        *client,
        [&](DataSession& session) {
          return session.PrintToService(client->Owner(), labelId, serviceId, printerName, copies, printDefault != 0,
                                        unique != 0, reinterpret_cast<const uint8_t*>(data),
                                        PostedLength(data, dataLength), result.data);
        },
        result);
    if (!posted) return 0;
    result.message.clear();
    return 1;
  } catch (...) {
    // Exceptions of any type end here as a failed record, so none leaves this call.
    result.message = kNetworkFailureText;
    return 0;
  }
}

}  // namespace orvane
