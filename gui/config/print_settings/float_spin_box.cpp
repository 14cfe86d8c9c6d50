/*
 * Hosts a CFloatEdit in a Qt spin box and forwards the box's steps to it.
 */
#include "gui/config/print_settings/float_spin_box.h"

#include "ui/windows/float_edit.h"

namespace kest::gui {

FloatSpinBox::FloatSpinBox(QWidget* parent) : QAbstractSpinBox(parent), edit_(new CFloatEdit(this)) {
  setLineEdit(edit_);
}

void FloatSpinBox::stepBy(int steps) { edit_->Step(steps); }

}  // namespace kest::gui
