#include "gui/kernel/login_workers.h"

#include <system_error>
#include <thread>

#include "common/label_platform/data_service.h"
#include "common/label_platform/platform_login.h"

namespace kest::gui {
namespace {

template <typename Info, typename Login>
unsigned RunLogin(void* data, Login login) {
  auto* task = static_cast<LoginTask*>(data);
  if (task == nullptr || !task->record) return 0;
  std::unique_ptr<LoginRecord> record = std::move(task->record);
  const auto* info = dynamic_cast<const Info*>(record->Payload());
  if (info == nullptr) return 0;
  try {
    if (orvane::DataService* service = ClientOf(task->client)) {
      record->Result().code = login(*service, *info, record->Result().body);
      task->answer.Post(std::move(record));
      return 0;
    }
  } catch (...) {
  }
  record.reset();
  try {
    if (task->networkFailure) task->networkFailure();
  } catch (...) {
  }
  return 0;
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

bool StartLoginWorker(LoginWorker worker, std::unique_ptr<LoginTask> task) {
  try {
    std::thread([worker, owned = std::move(task)] { worker(owned.get()); }).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace kest::gui
