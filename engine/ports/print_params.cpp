/*
 * Carries the print sequence the ports share: a record is posted to the label platform first and
 * written through the port's own Write only when the post returned 0. Ports normally override
 * Write, and Open and Close if they need them, while the defaults here simply succeed. The outcome
 * travels in the result struct, and the return value is 1 for success and 0 for failure. The
 * helpers below keep copies, lengths and the client's session handling alike for all ports.
 */
#include "engine/ports/print_params.h"

#include <algorithm>
#include <limits>
#include <mutex>

#include "common/label_platform/data_service.h"
#include "engine/context/lfx_context.h"
#include "engine/ports/port_messages.h"

namespace orvane {

PrintParams::PrintParams(int32_t portKind) : kind(portKind) {}

PrintParams::~PrintParams() = default;

int32_t PrintParams::Print(LFXContext& context, const std::u16string& labelId, const std::u16string& primaryKey,
                           const char* flowSources, int32_t flowSourcesLength, const char* data, int32_t dataLength,
                           int32_t count, PrintRecordResult& result) {
  try {
    DataService* client = PlatformClient();
    if (client == nullptr) {
      result.message = kNoPlatformClientText;
      return 0;
    }
    result.count = count;
    const bool posted = PostLocked(
        *client,
        [&](DataSession& session) {
          return session.PrintLabel(client->Owner(), labelId, CopiesFor(count), primaryKey, unique != 0,
                                    flowSources, flowSourcesLength, reinterpret_cast<const uint8_t*>(data),
                                    PostedLength(data, dataLength), result.data);
        },
        result);
    if (!posted) return 0;
    // The platform has already accepted the record here, and a failed write does not take the post
    // back.
    const int32_t status = Write(context, data, dataLength, count);
    result.code = status;
    if (status != 0) {
      // Write returns only a status, so the text comes from the context.
      result.message = context.message;
      return 0;
    }
    result.message.clear();
    return 1;
  } catch (...) {
    // Covers exceptions from the post and from Write alike, so an error thrown by a device also
    // ends with this text.
    result.message = kNetworkFailureText;
    return 0;
  }
}

int32_t PrintParams::Open(LFXContext&) { return 0; }

int32_t PrintParams::Write(LFXContext&, const char*, int32_t, int32_t) { return 0; }

int32_t PrintParams::Close(LFXContext&) { return 0; }

int32_t PrintParams::CopiesFor(int32_t count) const {
  // Multiplied in 64 bits so the product cannot overflow before it is clamped: 2 copies times a
  // count of 3 give 6, and 100000 times 100000 gives 2147483647.
  const int64_t product = static_cast<int64_t>(copies) * count;
  return static_cast<int32_t>(std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void PrintParams::ShowUserMessage(const std::u16string& text) const {
  if (userMessages) userMessages(text);
}

size_t PrintParams::PostedLength(const char* data, int32_t dataLength) {
  return data != nullptr && dataLength > 0 ? static_cast<size_t>(dataLength) : 0;
}

DataService* PrintParams::PlatformClient() const {
  return platformClient ? platformClient() : DataService::Instance();
}

bool PrintParams::PostLocked(DataService& client, const std::function<int(DataSession&)>& post,
                             PrintRecordResult& result) {
  // Held until the client's message has been copied into result, so that code and message belong
  // to the same post. It is released as well when post throws.
  std::lock_guard<std::mutex> guard(client.Lock());
  int32_t code = kNotLoggedInCode;
  if (DataSession* session = client.Session(); session == nullptr) {
    client.SetMessage(kNotLoggedInText);
  } else {
    code = post(*session);
    client.SetLastResult(code);
    client.SetMessage(code != 0 ? session->Message() : std::u16string());
  }
  result.code = code;
  if (code != 0) result.message = client.Message();
  return code == 0;
}

}  // namespace orvane
