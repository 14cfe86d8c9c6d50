#pragma once
// The tray's stand-in where the desktop has no notification area: a small window with the tray's
// icon, its tip as text and the tray menu behind a button and a right click. Closing it chooses the
// menu's "exit" item.

#include <QIcon>
#include <QWidget>

class QLabel;
class QMenu;
class QToolButton;

namespace kest::gui {

class TrayFallbackWindow final : public QWidget {
 public:
  TrayFallbackWindow(QMenu* menu, const QIcon& windowIcon);

  void SetState(const QIcon& icon, const QString& tip);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QMenu* menu_;
  QLabel* icon_;
  QLabel* tip_;
  QToolButton* button_;
};

}  // namespace kest::gui
