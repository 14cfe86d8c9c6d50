#pragma once
// A fixed-point number edit with spin arrows: the arrows and the Up and Down keys step the edit's
// value by its step, within its range.

#include <QAbstractSpinBox>

class CFloatEdit;

namespace kest::gui {

class FloatSpinBox : public QAbstractSpinBox {
 public:
  explicit FloatSpinBox(QWidget* parent = nullptr);

  CFloatEdit& edit() const { return *edit_; }
  void stepBy(int steps) override;

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

 private:
  CFloatEdit* edit_;
};

}  // namespace kest::gui
