/*
 * Owns one kernel inside a dialog and keeps it only once it is fully set up. HostKernel drops the
 * previous kernel first and stores the new one last, so after a failure Kernel() is null and the
 * local pointer deletes the rejected kernel.
 */
#include "gui/tray/kernel_host_dialog.h"

#include <QFontMetrics>

#include "gui/kernel/ui_example.h"
#include "ui/control/ui_control.h"

namespace kest::gui {

namespace {

// Dialog units: a quarter of the font's average character width across, an eighth of its height down.
QSize DialogUnits(const QFont& font, int across, int down) {
  const QFontMetrics metrics(font);
  // Multiplies before dividing to lose less to rounding: with a character width of 8 and a height
  // of 16, 520 x 360 units give 1040 x 720 pixels.
  return {across * metrics.averageCharWidth() / 4, down * metrics.height() / 8};
}

}  // namespace

KernelHostDialog::KernelHostDialog(const QString& title, MessageBoxes& messages, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      messages_(messages) {
  setWindowTitle(title);
  resize(DialogUnits(font(), 520, 360));
}

KernelHostDialog::~KernelHostDialog() { kernel_.reset(); }

bool KernelHostDialog::HostKernel(std::unique_ptr<orvane::UIExample> kernel) {
  kernel_.reset();
  if (kernel == nullptr) {
    messages_.ShowMessage(this, QStringLiteral("Tallimo内核实例创建失败！"));
    return false;
  }
  // Registered before Create, so that events raised while the window is being made already reach
  // the dialog.
  kernel->SetEventListener(this);
  if (kernel->Create(this) == 0) {
    messages_.ShowMessage(this, QStringLiteral("Tallimo内核初始化失败！"));
    return false;
  }
  kernel->Root()->SetEnabled(false);
  kernel_ = std::move(kernel);
  return true;
}

void KernelHostDialog::done(int result) {
  QDialog::done(result);
  kernel_.reset();
}

}  // namespace kest::gui
