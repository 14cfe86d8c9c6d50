#pragma once
// What the tray shows for a service state: the icon, the tip and which service commands may run.

#include <QString>

namespace kest::gui {

inline constexpr char16_t kTrayTip[] = u"Tallimo平台开发版打印服务";

enum class TrayIconKind { kInactive, kActive };

struct TrayLook {
  TrayIconKind icon = TrayIconKind::kInactive;
  QString tip;
};

// The look of states 1 (stopped) to 7 (paused); false for any other state, which changes nothing.
bool LookOfState(int state, TrayLook& look);

// "启动服务" only for a stopped service, "停止服务" only for a running one.
bool StartAllowed(int state);
bool StopAllowed(int state);

}  // namespace kest::gui
