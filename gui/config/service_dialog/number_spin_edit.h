#pragma once
// A number edit with up and down arrows beside it, bound to a range. The edit takes digits only
// and may be left empty, which the dialog can then tell; the arrows and the Up and Down keys step
// the number within the range.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kest::gui {

class NumberSpinEdit : public QWidget {
 public:
  NumberSpinEdit(int minimum, int maximum, QWidget* parent);

  // Shows the value, kept within the range.
  void SetPosition(int value);
  // The number shown, kept within the range; the last position while the edit holds none.
  int Position() const;
  bool IsEmpty() const;
  QLineEdit* edit() const { return edit_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Step(int delta);

  int minimum_;
  int maximum_;
  int position_;
  QLineEdit* edit_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace kest::gui
