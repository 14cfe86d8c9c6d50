#pragma once
// The OK ("确定") and Cancel ("取消") row at the foot of a dialog.

#include <functional>

class QBoxLayout;
class QDialog;
class QHBoxLayout;

namespace kest::gui {

// Appends the row to layout and returns it. Cancel rejects the dialog and OK runs onOk, which decides
// whether the dialog ends. OK is the default button.
QHBoxLayout* AddOkCancelRow(QDialog& dialog, QBoxLayout& layout, std::function<void()> onOk);

}  // namespace kest::gui
