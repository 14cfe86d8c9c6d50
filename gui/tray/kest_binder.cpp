/*
 * Hosts a binding kernel and starts the login that fits the type of the login record. OnInitDialog
 * runs before exec; it returns early when hosting failed, so StartLogin can use Binder() without a
 * null check.
 */
#include "gui/tray/kest_binder.h"

#include "gui/binding/ui_label_binder.h"

namespace kest::gui {

CKestBinder::CKestBinder(orvane::ServiceInfo service, std::unique_ptr<AuthInfo> login, KernelDialogs& dialogs,
                         MessageBoxes& messages, ClientSource client, QWidget* parent)
    : KernelHostDialog(QStringLiteral("Tallimo设计器"), messages, parent),
      service_(std::move(service)),
      login_(std::move(login)),
      dialogs_(dialogs),
      client_(std::move(client)) {}

// The cast holds because OnInitDialog hosts a UILabelBinder; a null kernel stays null.
orvane::UILabelBinder* CKestBinder::Binder() const { return static_cast<orvane::UILabelBinder*>(Kernel()); }

void CKestBinder::OnInitDialog() {
  auto binder = std::make_unique<orvane::UILabelBinder>(dialogs_, messages_);
  // Set before HostKernel, so the client is in place when the kernel's window is created.
  binder->platformClient = client_;
  if (!HostKernel(std::move(binder))) return;
  if (!service_.id.empty()) Binder()->SetService(service_);
  StartLogin();
}

void CKestBinder::StartLogin() {
  if (login_ == nullptr) return;
  orvane::UILabelBinder& binder = *Binder();
  // The first matching type wins; a record of none of these types starts no login.
  if (const auto* login = dynamic_cast<const LoginInfo*>(login_.get()))
    binder.Login(login->AppID.c_str(), login->AppKey.c_str(), true);
  else if (const auto* connect = dynamic_cast<const ConnectInfo*>(login_.get()))
    binder.Connect(connect->IPAddr.c_str(), connect->port, connect->AppID.c_str(), connect->AppKey.c_str(), true);
  else if (const auto* oauth = dynamic_cast<const OAuthInfo*>(login_.get()))
    binder.OAuth(oauth->LoginName.c_str(), oauth->LoginPwd.c_str(), true);
}

}  // namespace kest::gui
