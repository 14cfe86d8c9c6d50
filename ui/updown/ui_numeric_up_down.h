#pragma once
// A 78 x 30 integer spin box: a number field with increment and decrement areas. Digits typed while it
// is being edited (from a click until the focus leaves or Enter commits) build the value.

#include <cstdint>

#include "ui/control/ui_control.h"

namespace orvane {

class OnValueChangedListener {
 public:
  virtual ~OnValueChangedListener() = default;
  virtual void OnValueChanged(UIControl* control, int value) = 0;
};

class UINumericUpDown : public UIControl {
 public:
  static constexpr int kDisabledImage = 13441, kAtMaximumImage = 13436, kAtMinimumImage = 13437,
                       kIncrementPressedImage = 13439, kDecrementPressedImage = 13440, kNormalImage = 13438,
                       kEditingImage = 13442;
  static constexpr ColorRef kTextColor = 0x646464;
  static constexpr uint32_t kCaretPeriodMs = 500;

  explicit UINumericUpDown(UIBaseManager* manager);
  ~UINumericUpDown() override = default;

  // The value clamped into [minimum, maximum].
  int GetValue() const;

  void OnSetFocus() override;
  // Commits: the value is clamped and reported when it differs from the committed one.
  void OnKillFocus() override;
  bool OnKeyDownCore(uint32_t keyCode, uint16_t shiftState) override;
  void OnMouseDownCore(Point point) override;
  void OnMouseUpCore(Point point) override;
  void OnTimerCore(int timerId, uint32_t tickCount) override;
  void PaintContent(DeviceContext& dc, const RectL& rect) override;
  // Its disabled picture.
  bool HasDisabledLook() const override { return true; }

  bool caretShown = false;
  int maximum = 100;
  int minimum = 0;
  int value = 1;           // -1 while the typed text is empty
  int committedValue = 1;
  int pressedArea = 0;     // +1 increment, -1 decrement
  bool editing = false;
  uint32_t caretTime = 0;
  RectL incrementArea{32, 0, 55, 30};
  RectL decrementArea{55, 0, 78, 30};
  OnValueChangedListener* valueListener = nullptr;

 private:
  void Report();
  int StateImage() const;
};

}  // namespace orvane
