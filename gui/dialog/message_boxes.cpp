#include "gui/dialog/message_boxes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kest::gui {
namespace {

class QtMessageBoxes final : public MessageBoxes {
 public:
  void ShowMessage(QWidget* owner, const QString& text) override {
    QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, owner);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
  }
};

}  // namespace

MessageBoxes& StandardMessageBoxes() {
  static QtMessageBoxes boxes;
  return boxes;
}

}  // namespace kest::gui
