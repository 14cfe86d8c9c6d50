// The label kernel's five logins: their checks, the worker each starts, asynchronously or behind the
// waiting dialog, and the handling of the worker's answer.

#include <QString>

#include <memory>

#include "gui/kernel/kernel_events.h"
#include "gui/kernel/ui_example.h"
#include "ui/control/ui_control.h"
#include "ui/windows/loading_dialog.h"

namespace orvane {
namespace {

constexpr char16_t kLoggingIn[] = u"正在登录...";
constexpr char16_t kNetworkFailure[] = u"登录失败：网络异常！";

// Turns null into empty text, so the emptiness checks of the logins cover null arguments as well.
std::u16string TextOf(const char16_t* text) { return text != nullptr ? std::u16string(text) : std::u16string(); }

}  // namespace

// The texts are checked before StartLogin, AppID first, so a refused login starts no worker and
// leaves the controls as they were.
int UIExample::Login(const char16_t* appId, const char16_t* appKey, bool async) {
  auto info = std::make_unique<LoginInfo>();
  info->AppID = TextOf(appId);
  info->AppKey = TextOf(appKey);
  if (info->AppID.empty()) return Refuse(u"登录失败：AppID不能为空！");
  if (info->AppKey.empty()) return Refuse(u"登录失败：AppKey不能为空！");
  return StartLogin(std::move(info), kest::gui::LoginThread, async);
}

int UIExample::OAuth(const char16_t* loginName, const char16_t* loginPwd, bool async) {
  auto info = std::make_unique<OAuthInfo>();
  info->LoginName = TextOf(loginName);
  info->LoginPwd = TextOf(loginPwd);
  if (info->LoginName.empty()) return Refuse(u"登录失败：LoginName不能为空！");
  if (info->LoginPwd.empty()) return Refuse(u"登录失败：LoginPwd不能为空！");
  return StartLogin(std::move(info), kest::gui::OAuthLoginThread, async);
}

namespace {

// Shared by Connect and ConnectEx, which differ only in the worker they start. The port is passed
// on unchecked; MissingConnectText looks at the texts alone.
std::unique_ptr<ConnectInfo> ConnectPayload(const char16_t* ipAddr, int port, const char16_t* appId,
                                            const char16_t* appKey) {
  auto info = std::make_unique<ConnectInfo>();
  info->IPAddr = TextOf(ipAddr);
  info->port = port;
  info->AppID = TextOf(appId);
  info->AppKey = TextOf(appKey);
  return info;
}

// The first missing text's message, or null.
const char16_t* MissingConnectText(const ConnectInfo& info) {
  if (info.IPAddr.empty()) return u"登录失败：IP地址不能为空！";
  if (info.AppID.empty()) return u"登录失败：AppID不能为空！";
  if (info.AppKey.empty()) return u"登录失败：AppKey不能为空！";
  return nullptr;
}

}  // namespace

int UIExample::Connect(const char16_t* ipAddr, int port, const char16_t* appId, const char16_t* appKey,
                       bool async) {
  std::unique_ptr<ConnectInfo> info = ConnectPayload(ipAddr, port, appId, appKey);
  if (const char16_t* missing = MissingConnectText(*info)) return Refuse(missing);
  return StartLogin(std::move(info), kest::gui::ConnectLoginThread, async);
}

int UIExample::ConnectEx(const char16_t* ipAddr, int port, const char16_t* appId, const char16_t* appKey,
                         bool async) {
  std::unique_ptr<ConnectInfo> info = ConnectPayload(ipAddr, port, appId, appKey);
  if (const char16_t* missing = MissingConnectText(*info)) return Refuse(missing);
  return StartLogin(std::move(info), kest::gui::ConnectExLoginThread, async);
}

// Follows the same pattern as Login with three required texts; the timestamp is passed on
// unchecked.
int UIExample::Callback(const char16_t* appId, const char16_t* nonce, const char16_t* signature, int timestamp,
                        bool async) {
  auto info = std::make_unique<CallbackInfo>();
  info->AppID = TextOf(appId);
  info->Nonce = TextOf(nonce);
  info->Signature = TextOf(signature);
  info->timestamp = timestamp;
  if (info->AppID.empty()) return Refuse(u"登录失败：AppID不能为空！");
  if (info->Nonce.empty()) return Refuse(u"登录失败：Nonce不能为空！");
  if (info->Signature.empty()) return Refuse(u"登录失败：Signature不能为空！");
  return StartLogin(std::move(info), kest::gui::CallbackLoginThread, async);
}

int UIExample::Refuse(const std::u16string& message) {
  ShowStatus(message);
  return -1;
}

// Takes over the payload and has worker process it, either on its own with 0 returned at once, or
// behind the waiting dialog with the login's code returned. In both cases the answer comes back
// through task->answer to LoginAnswered.
int UIExample::StartLogin(std::unique_ptr<AuthInfo> payload, kest::gui::LoginWorker worker, bool async) {
  ShowStatus(kLoggingIn);
  // The controls are disabled while the login runs. OnLoginDone enables them again only for result
  // code 0, so they stay disabled after a failed login.
  if (UIControl* root = Root()) root->SetEnabled(false);

  QWidget* window = Window();
  auto task = std::make_unique<kest::gui::LoginTask>();
  task->record = std::make_unique<kest::gui::LoginRecord>(window, std::move(payload));
  // The handler captures this, so the kernel must still exist when an answer is delivered.
  task->answer = kest::gui::RecordPost<kest::gui::LoginRecord>(
      window, [this](std::unique_ptr<kest::gui::LoginRecord> record) { LoginAnswered(std::move(record)); });
  task->networkFailure = QueuedMessage(kNetworkFailure);
  task->client = platformClient;

  // The task moves to the worker here and must not be used afterwards. A 0 says only that the
  // worker started; the login's own code follows as a kLogin event.
  if (async) return kest::gui::StartLoginWorker(worker, std::move(task)) ? 0 : Refuse(u"线程启动失败！");
  // Preset so that a dialog that ends without an answer returns -1 and not the code of an earlier
  // login.
  lastResult_ = -1;
  {
    // The dialog's loop hands the worker's answer to LoginAnswered, which sets the last result.
    CLoadingDlg waiting(worker, task.get(), QString::fromStdU16String(kLoggingIn), host_.data());
    waiting.DoModal();
  }
  return lastResult_;
}

void UIExample::LoginAnswered(std::unique_ptr<kest::gui::LoginRecord> record) {
  // Without a record there is no result, so lastResult_ keeps its value and no event is posted.
  if (!record) return;
  // Stored before the event is posted, since the modal branch of StartLogin returns this field
  // once its dialog has ended.
  lastResult_ = OnLoginDone(record->Result());
  PostEvent(kest::gui::KernelEvents::kLogin, lastResult_);
}

int UIExample::OnLoginDone(HttpPostResult& result) {
  if (result.code != 0) {
    // For a nonzero code the text shown comes from ClientMessage, not from the result.
    ShowStatus(ClientMessage());
  } else {
    ShowStatus(u"登录成功！");
    if (UIControl* root = Root()) root->SetEnabled(true);
  }
  return result.code;
}

}  // namespace orvane
