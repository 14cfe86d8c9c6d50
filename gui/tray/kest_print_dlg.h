#pragma once
// The tray program's controller: the service's state in the tray (polled every 2 s) and the tray
// menu that starts and stops the service, opens the service configuration and the print binding,
// and quits. Where the desktop has no notification area, a small window stands in for the tray.

#include <QIcon>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

#include "gui/config/service_dialog/service_dialog_setup.h"
#include "gui/tray/binding_request.h"
#include "gui/tray/tray_state.h"

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class QWidget;

namespace kest::servicectl {
class UnitControl;
}

namespace kest::gui {

class TrayFallbackWindow;

// Opens the print binding window modally with the service record and the login it owns.
using BindingOpener = std::function<void(BindingRequest request)>;

struct TraySetup {
  std::string unit = "KestLanPrintService.service";
  std::string busAddress;  // the service manager's bus; empty for the system bus
  ServiceDialogSetup dialog;
  // Without one "打印绑定" is greyed.
  BindingOpener openBinding;
  // False keeps the stand-in window even where the desktop has a notification area.
  bool useSystemTray = true;
  int pollIntervalMs = 2000;
};

class CKestPrintDlg final : public QObject {
 public:
  explicit CKestPrintDlg(TraySetup setup);
  ~CKestPrintDlg() override;

  // Puts the icon into the tray, writes the first-start port sections or reads the server, polls
  // the service once and starts the timer.
  void OnInitDialog();
  // Called once the user chose "退出".
  void SetOnExit(std::function<void()> onExit) { onExit_ = std::move(onExit); }

  void QueryServiceState();
  void OnStartService();
  void OnStopService();
  void OnServiceConfig();
  void OnPrintBinding();

  int ServiceState() const { return state_; }
  const QString& Tip() const { return tip_; }
  TrayIconKind IconKind() const { return iconKind_; }
  // The tray menu, its items enabled for the current state as it shows them.
  QMenu& Menu() const { return *menu_; }
  void UpdateMenu();
  // Null when the system tray is used.
  TrayFallbackWindow* FallbackWindow() const { return fallback_; }
  const std::u16string& ServerAddress() const { return server_; }
  int DataPort() const { return dataPort_; }

 private:
  void BuildMenu();
  void UpdateTrayState(int state);
  void ShowLook(const QIcon& icon);
  void ReadServer();
  QWidget* Owner() const;

  TraySetup setup_;
  std::unique_ptr<kest::servicectl::UnitControl> control_;
  std::unique_ptr<QMenu> menu_;
  QAction* start_ = nullptr;
  QAction* stop_ = nullptr;
  QAction* binding_ = nullptr;
  QSystemTrayIcon* tray_ = nullptr;
  TrayFallbackWindow* fallback_ = nullptr;
  QTimer* timer_;
  int state_ = 0;
  QString tip_;
  TrayIconKind iconKind_ = TrayIconKind::kInactive;
  std::u16string server_;
  int dataPort_ = 19000;
  std::function<void()> onExit_;
};

}  // namespace kest::gui
