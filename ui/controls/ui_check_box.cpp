/*
 * Flips the checked flag on the press, not on the release or click.
 */
#include "ui/controls/ui_check_box.h"

namespace orvane {

UICheckBox::UICheckBox(UIBaseManager* manager) : UIImageButton(manager) {}

void UICheckBox::OnMouseDownCore(Point) {
  // The base handler is not called, so the pressed flag stays unset.
  flags_ ^= state::kChecked;
  const bool checked = IsChecked();
  OnCheckedChanged(checked);
  if (checkListener != nullptr) checkListener->OnCheckChanged(this, checked);
  Invalidate();
}

}  // namespace orvane
