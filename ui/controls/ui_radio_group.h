#pragma once
// Radio buttons and the group that keeps one of them checked.

#include <vector>

#include "ui/controls/ui_check_box.h"

namespace orvane {

// The base of radio buttons (the tab items derive from it); a group adopts it as a child.
class UIRadioButton : public UIImageButton {
 public:
  ~UIRadioButton() override = default;

  OnCheckChangedListener* group = nullptr;

 protected:
  explicit UIRadioButton(UIBaseManager* manager) : UIImageButton(manager) {}
};

class UIRadioGroup : public UIControl, public OnCheckChangedListener {
 public:
  explicit UIRadioGroup(UIBaseManager* manager);
  ~UIRadioGroup() override = default;

  void RemoveAllChildren() override;
  // Accepts every child; radio buttons are adopted into the group as well.
  bool CanAddChild(UIControl* child) override;
  // A button reports: it becomes the checked one and every other loses its check.
  void OnCheckChanged(UIControl* button, bool checked) override;
  // Checks the first button and unchecks the others, without telling the index listener.
  void CheckFirst();

  int CheckedIndex() const { return checkedIndex_; }
  UIRadioButton* CheckedButton() const { return checkedButton_; }
  const std::vector<UIRadioButton*>& RadioButtons() const { return radioButtons_; }

  OnCheckIndexChangedListener* indexListener = nullptr;

 private:
  int checkedIndex_ = -1;
  UIRadioButton* checkedButton_ = nullptr;
  std::vector<UIRadioButton*> radioButtons_;
};

}  // namespace orvane
