#pragma once
// The tray program's icons, drawn at start: the main icon (window icon) and the tray's icons for an
// active and an inactive service.

#include <QIcon>

#include "gui/tray/tray_state.h"

namespace kest::gui {

QIcon MainIcon();
QIcon StateIcon(TrayIconKind kind);

}  // namespace kest::gui
