/*
 * Maps a numeric service state to the tray's icon and tip through a table indexed by state, and
 * decides separately which command that state permits.
 */
#include "gui/tray/tray_state.h"

#include "platform/servicectl/unit_control.h"

namespace kest::gui {

namespace {

struct StateLook {
  const char16_t* text;
  TrayIconKind icon;
};

// States 1 to 7 in order.
constexpr StateLook kLooks[] = {
    {u"已停止", TrayIconKind::kInactive},     {u"正在启动...", TrayIconKind::kInactive},
    {u"正在停止...", TrayIconKind::kActive},  {u"运行中", TrayIconKind::kActive},
    {u"正在继续...", TrayIconKind::kInactive}, {u"正在暂停...", TrayIconKind::kActive},
    {u"已暂停", TrayIconKind::kInactive},
};

}  // namespace

bool LookOfState(int state, TrayLook& look) {
  // The table has seven entries, so 0 and 8 fail here, before look is touched.
  if (state < 1 || state > static_cast<int>(std::size(kLooks))) return false;
  // States count from 1: state 4 reads index 3, the running entry.
  const StateLook& entry = kLooks[state - 1];
  look.icon = entry.icon;
  look.tip = QString::fromUtf16(kTrayTip) + QString::fromUtf16(entry.text);
  return true;
}

bool StartAllowed(int state) { return state == kest::servicectl::kStateStopped; }
bool StopAllowed(int state) { return state == kest::servicectl::kStateRunning; }

}  // namespace kest::gui
