#pragma once
// A bitmap chosen by the control's state flags, and the image button that follows the mouse with them.

#include <cstdint>
#include <unordered_map>

#include "ui/control/ui_control.h"
#include "ui/controls/state_flags.h"

namespace orvane {

class UIImage : public UIControl {
 public:
  explicit UIImage(UIBaseManager* manager);
  ~UIImage() override = default;

  // Stores the flag and sets (false) or clears (true) the disabled state.
  void SetEnabled(bool enabled) override;
  void PaintContent(DeviceContext& dc, const RectL& rect) override;
  // The entry of exactly the current flags; else that of the first of disabled, checked, pressed that
  // is set, when it exists and is not 0; else the normal entry (0 when there is none).
  virtual int GetStateImage();
  // Disabled with an image for it: its own entry or a non-zero one of the disabled flag.
  bool HasDisabledLook() const override;

  void SetStateImage(uint32_t stateFlags, int bitmapId) { images_[stateFlags] = bitmapId; }
  uint32_t StateFlags() const { return flags_; }
  // The checked flag, set or cleared without telling anyone.
  void SetChecked(bool checked) { SetFlag(state::kChecked, checked); }
  bool IsChecked() const { return (flags_ & state::kChecked) != 0; }

  RectL stateImageCentre;  // nine-grid centre of the state image; empty stretches it

 protected:
  void SetFlag(uint32_t flag, bool on);

  uint32_t flags_ = 0;

 private:
  std::unordered_map<uint32_t, int> images_;
};

class UIImageButton : public UIImage {
 public:
  explicit UIImageButton(UIBaseManager* manager);
  ~UIImageButton() override = default;
  void OnMouseDownCore(Point point) override;
  void OnMouseUpCore(Point point) override;
  void OnMouseEnterCore(Point point) override;
  void OnMouseLeaveCore(Point point) override;
};

}  // namespace orvane
