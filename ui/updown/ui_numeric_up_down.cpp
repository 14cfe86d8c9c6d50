/*
 * Turns digit keys, Backspace and mouse presses into an integer and paints it over a state image
 * with a blinking caret. Gaining the focus starts editing and remembers the value; losing it, or
 * Enter, clamps the value and reports a difference. Until then value may lie below minimum, so
 * listeners are given GetValue instead. A mouse press just records the area hit, and the step with
 * its report follows on release.
 */
#include "ui/updown/ui_numeric_up_down.h"

#include <algorithm>
#include <string>

#include "common/image/image_helpers.h"
#include "platform/gfx/bitmap.h"
#include "platform/window/memory_context.h"
#include "platform/window/virtual_keys.h"
#include "ui/control/resource_painting.h"
#include "ui/control/ui_base_manager.h"

namespace orvane {
namespace {

namespace vk = kest::window::vk;

std::u16string NumberText(int value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// The bitmap at its own size at the rectangle's top-left corner.
void DrawImageAt(DeviceContext& dc, int left, int top, int id) {
  const kest::gfx::Bitmap bitmap = LoadBitmapResource(id);
  if (bitmap.IsNull()) return;
  dc.DrawBitmap(bitmap, {left, top, left + bitmap.Width(), top + bitmap.Height()},
                {0, 0, bitmap.Width(), bitmap.Height()});
}

// Accepts the digit row (0x30 to 0x39) and the numeric keypad (0x60 to 0x69), so 0x65 gives 5;
// other keys give -1.
int DigitOf(uint32_t keyCode) {
  const uint32_t key = keyCode & 0xFFFF;
  if (key >= 0x30 && key <= 0x39) return int(key - 0x30);
  if (key >= 0x60 && key <= 0x69) return int(key - 0x60);
  return -1;
}

}  // namespace

UINumericUpDown::UINumericUpDown(UIBaseManager* manager) : UIControl(manager) {
  SetSize(78, 30);
  font = LogFont{12, 400, false, false, u"宋体"};
}

int UINumericUpDown::GetValue() const {
  if (value > maximum) return maximum;
  if (value < minimum) return minimum;
  return value;
}

void UINumericUpDown::Report() {
  if (valueListener != nullptr) valueListener->OnValueChanged(this, GetValue());
}

void UINumericUpDown::OnSetFocus() {
  editing = true;
  committedValue = value;
}

void UINumericUpDown::OnKillFocus() {
  editing = false;
  // Typing does not check the minimum, so it is applied here: with a minimum of 5, a typed 3
  // becomes 5, and an emptied field becomes 5 as well.
  value = GetValue();
  if (value != committedValue) {
    committedValue = value;
    Report();
  }
  Invalidate();
}

bool UINumericUpDown::OnKeyDownCore(uint32_t keyCode, uint16_t) {
  // After a commit (Enter) the control keeps the focus but takes no keys until it is clicked again.
  if (Manager()->focusControl != this || !editing) return false;
  const int digit = DigitOf(keyCode);
  if (digit >= 0) {
    // At the maximum a digit is consumed without effect until Backspace shortens the number.
    if (value >= maximum) return true;
    // Built in 64 bits: ten times a large value cannot overflow before the comparison.
    const int64_t typed = int64_t(digit) + int64_t(value >= 0 ? value : 0) * 10;
    // With a maximum of 100, typing 5 after 12 would make 125 and is dropped, leaving 12. After an
    // empty field (-1), typing 7 gives 7. The minimum is not tested, because the 1 on the way to
    // 15 may be below it.
    if (typed <= maximum) {
      value = static_cast<int>(typed);
      Invalidate();
    }
  } else if ((keyCode & 0xFFFF) == vk::kBack) {
    if (value >= 0) {
      // Removes the last digit: 47 becomes 4, then -1 for empty. The test above keeps an empty
      // field as it is.
      value = value >= 10 ? value / 10 : -1;
      Invalidate();
    }
  } else if ((keyCode & 0xFFFF) == vk::kReturn) {
    OnKillFocus();
  }
  // While editing, keys with no meaning here are reported as handled too.
  return true;
}

void UINumericUpDown::OnMouseDownCore(Point point) {
  // A click after a commit edits again; without the focus the dispatch gives it and starts editing.
  if (!editing && Manager()->focusControl == this) OnSetFocus();
  const Point origin = PointToRoot(0, 0);
  const Point p{point.x - origin.x, point.y - origin.y};
  if (incrementArea.Contains(p)) {
    pressedArea = 1;
  } else if (decrementArea.Contains(p)) {
    pressedArea = -1;
  } else {
    pressedArea = 0;
    // A click in the number field shows the caret at once and restarts its blink period.
    caretShown = true;
    caretTime = Manager()->TickCount();
  }
  Invalidate();
}

void UINumericUpDown::OnMouseUpCore(Point) {
  // The area recorded at the press decides the step; where the button is released does not matter.
  if (pressedArea == 1 && value < maximum) {
    value += 1;
    Report();
  } else if (pressedArea == -1 && value > minimum) {
    value -= 1;
    Report();
  }
  pressedArea = 0;
  Invalidate();
}

void UINumericUpDown::OnTimerCore(int, uint32_t tickCount) {
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x200 is
  // 528, more than the period.
  if (uint32_t(tickCount - caretTime) <= kCaretPeriodMs) return;
  caretTime = tickCount;
  caretShown = !caretShown;
  Invalidate();
}

int UINumericUpDown::StateImage() const {
  // The order sets the priority: at the maximum or minimum the limit image is chosen even while an
  // area is pressed.
  if (!enabled) return kDisabledImage;
  if (value >= maximum) return kAtMaximumImage;
  if (value <= minimum) return kAtMinimumImage;
  if (pressedArea == 1) return kIncrementPressedImage;
  if (pressedArea == -1) return kDecrementPressedImage;
  return kNormalImage;
}

void UINumericUpDown::PaintContent(DeviceContext& dc, const RectL& r) {
  DrawImageAt(dc, r.left, r.top, StateImage());
  if (editing) DrawImageAt(dc, r.left, r.top, kEditingImage);
  const kest::window::Pen caretPen{1, 0};
  const std::u16string text = NumberText(value);
  const kest::window::Size size = dc.MeasureText(text, font);
  const int y = r.top + (r.Height() - size.height) / 2;
  auto caretAt = [&](int x) {
    if (editing && caretShown) dc.Polyline({{x, y}, {x, y + size.height}}, caretPen);
  };
  // An empty field paints no text, so the -1 marker is not shown as a number.
  if (value < 0) {
    caretAt(r.left + 4);
    return;
  }
  // The field shows 24 pixels of text. A wider number is drawn off-screen and its right end
  // copied: at width 30, columns 6 to 30 land at left + 4 to left + 28, keeping the latest digits
  // in sight beside the caret.
  if (size.width > 23) {
    kest::window::MemoryContext picture(dc, size.width, size.height);
    if (picture.IsValid()) {
      picture.Dc().DrawOpaqueText(text, {0, 0, size.width, size.height}, kest::window::text_format::kLeft, font,
                                  kTextColor, 0xFFFFFF);
      picture.CopyTo(dc, {r.left + 4, y, r.left + 28, y + size.height}, {size.width - 24, 0, size.width, size.height});
    }
    caretAt(r.left + 28);
  } else {
    dc.DrawText(text, {r.left + 4, y, r.left + 4 + size.width, y + size.height}, kest::window::text_format::kLeft,
                font, kTextColor);
    caretAt(r.left + 4 + size.width);
  }
}

}  // namespace orvane
