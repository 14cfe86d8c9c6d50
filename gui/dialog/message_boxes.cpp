/*
 * Shows modal Qt message boxes and routes the window layer's text-only calls into the same two
 * virtual methods.
 */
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
    // The text is set by hand, so it does not depend on a loaded Qt translation.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
  }
  bool AskYesNo(QWidget* owner, const QString& text, const QString& caption) override {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    // Escape counts as No, the box's only button with a reject or no role.
    return box.exec() == QMessageBox::Yes;
  }
};

}  // namespace

// Goes through the virtual ShowMessage, so a replacement implementation receives these notices
// too.
void MessageBoxes::ShowNotice(const std::u16string& text) { ShowMessage(nullptr, QString::fromStdU16String(text)); }

bool MessageBoxes::AskYesNo(const std::u16string& text) {
  return AskYesNo(nullptr, QString::fromStdU16String(text), QGuiApplication::applicationDisplayName());
}

MessageBoxes& StandardMessageBoxes() {
  // Created at the first call and shared by all callers.
  static QtMessageBoxes boxes;
  return boxes;
}

}  // namespace kest::gui
