#pragma once
// A check box: an image button whose press toggles its checked state; and the check listeners.

#include "ui/controls/ui_image.h"

namespace orvane {

class OnCheckChangedListener {
 public:
  virtual ~OnCheckChangedListener() = default;
  virtual void OnCheckChanged(UIControl* control, bool checked) = 0;
};

class OnCheckIndexChangedListener {
 public:
  virtual ~OnCheckIndexChangedListener() = default;
  virtual void OnCheckIndexChanged(UIControl* control, int index) = 0;
};

class UICheckBox : public UIImageButton {
 public:
  explicit UICheckBox(UIBaseManager* manager);
  ~UICheckBox() override = default;

  // Toggles the checked flag, then OnCheckedChanged, then the listener.
  void OnMouseDownCore(Point point) override;
  virtual void OnCheckedChanged(bool checked) {}

  OnCheckChangedListener* checkListener = nullptr;
};

}  // namespace orvane
