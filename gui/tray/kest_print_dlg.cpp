#include "gui/tray/kest_print_dlg.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include "common/registry/registry_values.h"
#include "gui/config/app_ini.h"
#include "gui/config/first_start_defaults.h"
#include "gui/config/service_dialog/setting_dlg.h"
#include "gui/tray/tray_fallback_window.h"
#include "gui/tray/tray_icons.h"
#include "platform/servicectl/unit_control.h"

namespace kest::gui {

namespace {

constexpr int kDefaultDataPort = 19000;

}  // namespace

CKestPrintDlg::CKestPrintDlg(TraySetup setup)
    : setup_(std::move(setup)),
      control_(std::make_unique<kest::servicectl::UnitControl>(setup_.unit, setup_.busAddress)),
      timer_(new QTimer(this)) {
  BuildMenu();
  connect(timer_, &QTimer::timeout, this, &CKestPrintDlg::QueryServiceState);
}

// The tray icon and the stand-in window go before the menu they show.
CKestPrintDlg::~CKestPrintDlg() {
  // tray_ is also a child of this object; deleting it here takes it off the parent's list, so it
  // is not deleted twice. Whichever pointer was not set is null, which delete ignores.
  delete tray_;
  delete fallback_;
}

void CKestPrintDlg::BuildMenu() {
  menu_ = std::make_unique<QMenu>();
  menu_->setObjectName(QStringLiteral("trayMenu"));
  const auto add = [this](const char* name, const QString& text, void (CKestPrintDlg::*handler)()) {
    QAction* action = menu_->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  start_ = add("startService", QStringLiteral("启动服务"), &CKestPrintDlg::OnStartService);
  stop_ = add("stopService", QStringLiteral("停止服务"), &CKestPrintDlg::OnStopService);
  add("serviceConfig", QStringLiteral("服务配置"), &CKestPrintDlg::OnServiceConfig);
  menu_->addSeparator();
  binding_ = add("printBinding", QStringLiteral("打印绑定"), &CKestPrintDlg::OnPrintBinding);
  menu_->addSeparator();
  QAction* exit = menu_->addAction(QStringLiteral("退出"));
  exit->setObjectName(QStringLiteral("exit"));
  connect(exit, &QAction::triggered, this, [this] {
    // Stopped first, so that no further poll fires while the program winds down.
    timer_->stop();
    if (onExit_) onExit_();
  });
  connect(menu_.get(), &QMenu::aboutToShow, this, &CKestPrintDlg::UpdateMenu);
  UpdateMenu();
}

void CKestPrintDlg::UpdateMenu() {
  start_->setEnabled(StartAllowed(state_));
  stop_->setEnabled(StopAllowed(state_));
  binding_->setEnabled(static_cast<bool>(setup_.openBinding));
}

void CKestPrintDlg::OnInitDialog() {
  tip_ = QString::fromUtf16(kTrayTip);
  const QIcon icon = StateIcon(TrayIconKind::kInactive);
  if (setup_.useSystemTray && QSystemTrayIcon::isSystemTrayAvailable()) {
    tray_ = new QSystemTrayIcon(icon, this);
    tray_->setContextMenu(menu_.get());
    tray_->setToolTip(tip_);
    tray_->show();
  } else {
    fallback_ = new TrayFallbackWindow(menu_.get(), MainIcon());
    fallback_->SetState(icon, tip_);
    fallback_->show();
  }
  // Without the file server_ stays empty, so the binding item asks for an IP address and opens the
  // configuration instead.
  if (AppIniExists())
    ReadServer();
  else
    WriteFirstStartPortSections();
  // Asked once here because the timer's first tick comes only after a full interval.
  QueryServiceState();
  timer_->start(setup_.pollIntervalMs);
}

void CKestPrintDlg::ReadServer() {
  // Cleared first, so an earlier address cannot survive a read that leaves the string untouched.
  server_.clear();
  AppIniReadString(u"Server", u"IPAddr", server_);
  // The cast keeps the low 16 bits: a configured 65537 becomes 1.
  dataPort_ = static_cast<uint16_t>(AppIniReadInt(u"Server", u"DataPort", kDefaultDataPort));
}

void CKestPrintDlg::QueryServiceState() {
  int state = state_;
  // A failed query changes nothing: icon, tip and menu keep showing the last state.
  if (control_->QueryState(state)) UpdateTrayState(state);
}

void CKestPrintDlg::UpdateTrayState(int state) {
  // Stored before the look is chosen. A state without a look keeps the old icon and tip, but the
  // menu follows it the next time it opens.
  state_ = state;
  TrayLook look;
  if (!LookOfState(state, look)) return;
  iconKind_ = look.icon;
  tip_ = look.tip;
  ShowLook(StateIcon(look.icon));
}

void CKestPrintDlg::ShowLook(const QIcon& icon) {
  if (tray_ != nullptr) {
    tray_->setIcon(icon);
    tray_->setToolTip(tip_);
  }
  if (fallback_ != nullptr) fallback_->SetState(icon, tip_);
  UpdateMenu();
}

void CKestPrintDlg::OnStartService() {
  int state = kest::servicectl::kStateUnknown;
  if (!control_->QueryState(state) || state != kest::servicectl::kStateStopped) return;
  // After an accepted request nothing is shown here; a later poll brings the new state. After a
  // refused one the stopped state is shown at once.
  if (!control_->Start()) UpdateTrayState(state);
}

void CKestPrintDlg::OnStopService() {
  int state = kest::servicectl::kStateUnknown;
  // Only a fresh answer of running leads to a stop request; a failed query ends the call silently.
  if (!control_->QueryState(state) || state != kest::servicectl::kStateRunning) return;
  // A refused request returns no state of its own: the state just queried is shown.
  if (!control_->Stop()) UpdateTrayState(state);
}

void CKestPrintDlg::OnServiceConfig() {
  CSettingDlg dialog(setup_.dialog, Owner());
  // A cancelled dialog leaves the address and port in memory as they were.
  if (dialog.exec() == QDialog::Accepted) ReadServer();
}

void CKestPrintDlg::OnPrintBinding() {
  if (!setup_.openBinding) return;
  if (server_.empty()) {
    setup_.dialog.messages->ShowMessage(Owner(), QStringLiteral("请先配置IP地址！"));
    OnServiceConfig();
    // Binding does not continue after the configuration dialog, even if an address was entered;
    // the user chooses the item again.
    return;
  }
  std::u16string serviceId;
  if (!GetOrCreateServiceId(serviceId, setup_.dialog.storePath)) {
    setup_.dialog.messages->ShowMessage(Owner(), QStringLiteral("获取机器码失败！"));
    return;
  }
  std::u16string password;
  const bool hasPassword = ReadBindingPassword(password);
  // Built even without a valid password, because the window needs the service record in either
  // case.
  BindingRequest request = MakeBindingRequest(serviceId, server_, dataPort_, password);
  // Without a binding password the window opens without logging in.
  if (!hasPassword) request.login.reset();
  setup_.openBinding(std::move(request));
}

// Null while the system tray is used; the dialogs and messages then have no parent window.
QWidget* CKestPrintDlg::Owner() const { return fallback_; }

}  // namespace kest::gui
