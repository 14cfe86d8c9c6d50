/*
 * Keeps a control's states as bits in one mask and paints the bitmap registered for that mask,
 * falling back to simpler entries. The button's mouse hooks change bits through SetFlag, which
 * asks for a repaint, and painting then looks the bitmap up afresh.
 */
#include "ui/controls/ui_image.h"

#include "ui/control/resource_painting.h"

namespace orvane {

UIImage::UIImage(UIBaseManager* manager) : UIControl(manager) {}

void UIImage::SetFlag(uint32_t flag, bool on) {
  flags_ = on ? (flags_ | flag) : (flags_ & ~flag);
  Invalidate();
}

void UIImage::SetEnabled(bool value) {
  UIControl::SetEnabled(value);
  // The base's enabled member steers input; this bit selects the image.
  SetFlag(state::kDisabled, !value);
}

int UIImage::GetStateImage() {
  const auto exact = images_.find(flags_);
  if (exact != images_.end()) return exact->second;
  // Checked with hover (0x0A) and no entry of its own uses the checked entry (0x08). Hover alone
  // is not tried and ends at normal.
  for (uint32_t flag : {state::kDisabled, state::kChecked, state::kPressed}) {
    if ((flags_ & flag) == 0) continue;
    const auto single = images_.find(flag);
    if (single != images_.end() && single->second != 0) return single->second;
    // Only the first set flag is tried: disabled and checked without a disabled image falls to
    // normal, not to checked.
    break;
  }
  const auto normal = images_.find(state::kNormal);
  return normal != images_.end() ? normal->second : 0;
}

bool UIImage::HasDisabledLook() const {
  if ((flags_ & state::kDisabled) == 0) return false;
  // An exact entry counts even when its id is 0.
  if (images_.count(flags_) != 0) return true;
  const auto disabled = images_.find(state::kDisabled);
  return disabled != images_.end() && disabled->second != 0;
}

void UIImage::PaintContent(DeviceContext& dc, const RectL& rect) {
  const int id = GetStateImage();
  if (id != 0) PaintResourceBitmap(dc, rect, stateImageCentre, id);
}

UIImageButton::UIImageButton(UIBaseManager* manager) : UIImage(manager) {}

void UIImageButton::OnMouseDownCore(Point) { SetFlag(state::kPressed, true); }
void UIImageButton::OnMouseUpCore(Point) { SetFlag(state::kPressed, false); }
void UIImageButton::OnMouseEnterCore(Point) { SetFlag(state::kHover, true); }
void UIImageButton::OnMouseLeaveCore(Point) { SetFlag(state::kHover, false); }

}  // namespace orvane
