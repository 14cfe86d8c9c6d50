/*
 * Adapts each login function of the platform client to the common worker frame, which takes the
 * record out of the task, runs the call and posts the answer.
 */
#include "gui/kernel/login_workers.h"

#include "common/label_platform/data_service.h"
#include "common/label_platform/platform_login.h"

namespace kest::gui {
namespace {

template <typename Info, typename Login>
unsigned RunLogin(void* data, Login login) {
  auto* task = static_cast<LoginTask*>(data);
  // Checked before the record leaves the task, so the static_cast in the lambda is valid: a record
  // that holds an OAuthInfo ends LoginThread here, with nothing posted and no failure message.
  if (task == nullptr || !task->record || dynamic_cast<const Info*>(task->record->Payload()) == nullptr) return 0;
  return RunRecordTask<LoginRecord>(data, [&](orvane::DataService& service, LoginRecord& record) {
    // The login writes its reply into the record's own body, and its return value becomes the
    // record's code.
    return login(service, static_cast<const Info&>(*record.Payload()), record.Result().body);
  });
}

}  // namespace

unsigned LoginThread(void* task) { return RunLogin<LoginInfo>(task, orvane::LoginApplication); }

unsigned OAuthLoginThread(void* task) { return RunLogin<OAuthInfo>(task, orvane::LoginUser); }

unsigned ConnectLoginThread(void* task) {
  return RunLogin<ConnectInfo>(task, [](orvane::DataService& service, const ConnectInfo& info, ByteVector& data) {
    return orvane::ConnectService(service, info, true, data);
  });
}

unsigned ConnectExLoginThread(void* task) {
  return RunLogin<ConnectInfo>(task, [](orvane::DataService& service, const ConnectInfo& info, ByteVector& data) {
    return orvane::ConnectService(service, info, false, data);
  });
}

unsigned CallbackLoginThread(void* task) { return RunLogin<CallbackInfo>(task, orvane::LoginCallback); }

}  // namespace kest::gui
