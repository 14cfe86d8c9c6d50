#include "gui/tray/kest_print_app.h"

#include <QApplication>

#include <cstdio>

#include "gui/dialog/message_boxes.h"
#include "gui/tray/kest_print_dlg.h"
#include "gui/tray/launch_mode.h"
#include "gui/tray/tray_icons.h"
#include "platform/process/instance_lock.h"

namespace kest::gui {

namespace {

constexpr char kInstanceLockName[] = "KestLanPrint";

int RunTray() {
  kest::process::InstanceLock lock;
  // Without a runtime folder nothing is known of other instances: the tray runs.
  if (lock.Acquire(kInstanceLockName) == kest::process::InstanceLock::Result::kHeldElsewhere) {
    StandardMessageBoxes().ShowMessage(nullptr, QStringLiteral("应用程序已经运行!"));
    return 0;
  }
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(MainIcon());
  CKestPrintDlg tray{TraySetup{}};
  tray.SetOnExit([] { QApplication::quit(); });
  tray.OnInitDialog();
  return QApplication::exec();
}

}  // namespace

int RunKestPrintApp(const QStringList& parameters) {
  const LaunchMode mode = LaunchModeOf(parameters);
  if (mode.kind == LaunchMode::Kind::kTray) return RunTray();
  // An empty preview id shows nothing.
  if (mode.previewId.empty()) return 0;
  std::fputs("KestLanPrint: the label preview window is not part of this build\n", stderr);
  return 1;
}

}  // namespace kest::gui
