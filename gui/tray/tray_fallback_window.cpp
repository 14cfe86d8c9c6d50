/*
 * Shows the tray state in a plain window and routes its gestures to one borrowed QMenu.
 * Construction leaves the icon and tip empty, so SetState has to run before either shows anything.
 * The menu is neither reparented nor deleted here and must outlive the window.
 */
#include "gui/tray/tray_fallback_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "gui/tray/tray_state.h"

namespace kest::gui {

TrayFallbackWindow::TrayFallbackWindow(QMenu* menu, const QIcon& windowIcon)
    : menu_(menu), icon_(new QLabel(this)), tip_(new QLabel(this)), button_(new QToolButton(this)) {
  setObjectName(QStringLiteral("trayFallback"));
  setWindowTitle(QString::fromUtf16(kTrayTip));
  setWindowIcon(windowIcon);
  icon_->setObjectName(QStringLiteral("trayIcon"));
  tip_->setObjectName(QStringLiteral("trayTip"));
  button_->setObjectName(QStringLiteral("trayMenu"));
  button_->setText(QStringLiteral("服务"));
  button_->setMenu(menu_);
  button_->setPopupMode(QToolButton::InstantPopup);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(icon_);
  layout->addWidget(tip_, 1);
  layout->addWidget(button_);
}

void TrayFallbackWindow::SetState(const QIcon& icon, const QString& tip) {
  icon_->setPixmap(icon.pixmap(32, 32));
  tip_->setText(tip);
  setToolTip(tip);
}

void TrayFallbackWindow::contextMenuEvent(QContextMenuEvent* event) { menu_->popup(event->globalPos()); }

void TrayFallbackWindow::closeEvent(QCloseEvent* event) {
  // The window stays open and leaves the outcome to the action. The lookup goes by object name,
  // not by visible text, and a menu without such a child makes closing do nothing.
  event->ignore();
  if (auto* exit = menu_->findChild<QAction*>(QStringLiteral("exit"))) exit->trigger();
}

}  // namespace kest::gui
