/*
 * Combines a line edit and two arrow buttons into one number field. The text in the edit is what
 * counts: Position reads it afresh, while position_ keeps the last value set by SetPosition and
 * serves only when the text is no number. Arrow clicks and the Up and Down keys both go through
 * Step, which reads with Position and writes with SetPosition.
 */
#include "gui/config/service_dialog/number_spin_edit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kest::gui {
namespace {

QToolButton* MakeArrow(QWidget& parent, Qt::ArrowType arrow, const char* objectName) {
  auto* button = new QToolButton(&parent);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  button->setFocusPolicy(Qt::NoFocus);
  // Ignoring the vertical size hint lets the two arrows share the height of the edit instead of
  // making the row taller.
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
  return button;
}

}  // namespace

NumberSpinEdit::NumberSpinEdit(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), position_(minimum) {
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("edit"));
  // The length of the maximum limits the typing: 65535 allows five digits, so 99999 can still be
  // typed and is cut down in Position.
  const int digits = static_cast<int>(QString::number(maximum).size());
  edit_->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), edit_));
  edit_->setMaximumWidth(edit_->fontMetrics().horizontalAdvance(QString(digits + 3, QLatin1Char('0'))) + 12);
  edit_->installEventFilter(this);
  up_ = MakeArrow(*this, Qt::UpArrow, "up");
  down_ = MakeArrow(*this, Qt::DownArrow, "down");
  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });

  auto* arrows = new QVBoxLayout;
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  arrows->addWidget(up_);
  arrows->addWidget(down_);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(edit_);
  layout->addLayout(arrows);
  layout->addStretch(1);
  // Focus given to the whole widget goes to the edit, since the arrows take none.
  setFocusProxy(edit_);
  SetPosition(minimum);
}

void NumberSpinEdit::SetPosition(int value) {
  position_ = std::clamp(value, minimum_, maximum_);
  edit_->setText(QString::number(position_));
}

int NumberSpinEdit::Position() const {
  bool number = false;
  const qlonglong typed = edit_->text().toLongLong(&number);
  // Clamping happens in 64 bits, before the cast, so the result always fits an int. With a maximum
  // of 10000, a typed 99999 gives 10000.
  return number ? static_cast<int>(std::clamp<qlonglong>(typed, minimum_, maximum_)) : position_;
}

bool NumberSpinEdit::IsEmpty() const { return edit_->text().isEmpty(); }

void NumberSpinEdit::Step(int delta) {
  // An empty edit steps from the last position set, and a step past either end stays at that end.
  const int from = Position();
  SetPosition(from + delta);
  edit_->selectAll();
}

bool NumberSpinEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? 1 : -1);
      // Returning true keeps the key from the edit, which would otherwise handle it as well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kest::gui
