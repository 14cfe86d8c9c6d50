/*
 * Keeps track of the checked button in a group. Buttons join when they are offered as children,
 * and a button's report clears the others before the index listener hears of a change.
 */
#include "ui/controls/ui_radio_group.h"

namespace orvane {

UIRadioGroup::UIRadioGroup(UIBaseManager* manager) : UIControl(manager) {}

void UIRadioGroup::RemoveAllChildren() {
  checkedButton_ = nullptr;
  checkedIndex_ = -1;
  radioButtons_.clear();
  UIControl::RemoveAllChildren();
}

bool UIRadioGroup::CanAddChild(UIControl* child) {
  if (auto* button = dynamic_cast<UIRadioButton*>(child)) {
    // Adoption is a side effect of this query, so a button's index follows the order of these
    // calls.
    button->group = this;
    radioButtons_.push_back(button);
  }
  return true;
}

void UIRadioGroup::OnCheckChanged(UIControl* button, bool) {
  checkedIndex_ = -1;
  for (size_t i = 0; i < radioButtons_.size(); ++i) {
    if (radioButtons_[i] == button) {
      checkedIndex_ = static_cast<int>(i);
    } else {
      radioButtons_[i]->SetChecked(false);
    }
  }
  // A repeated report from the checked button refreshes the index above but does not reach the
  // listener.
  if (button == checkedButton_) return;
  checkedButton_ = dynamic_cast<UIRadioButton*>(button);
  if (indexListener != nullptr) indexListener->OnCheckIndexChanged(this, checkedIndex_);
}

void UIRadioGroup::CheckFirst() {
  for (size_t i = 0; i < radioButtons_.size(); ++i) radioButtons_[i]->SetChecked(i == 0);
  checkedButton_ = radioButtons_.empty() ? nullptr : radioButtons_.front();
  checkedIndex_ = radioButtons_.empty() ? -1 : 0;
}

}  // namespace orvane
