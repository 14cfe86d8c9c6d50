/*
 * Draws a button whose colours follow a set of state bits. Mouse and enabling calls switch the
 * bits through SetFlag, which asks for a repaint, and painting looks the bits up in the colour
 * table.
 */
#include "ui/controls/ui_text_button.h"

namespace orvane {

namespace tf = kest::window::text_format;

UITextButton::UITextButton(UIBaseManager* manager) : UIControl(manager) {}

void UITextButton::SetStateColor(uint32_t stateFlags, ColorRef textColor, ColorRef fillColor) {
  colors_[stateFlags] = StateColor{kBorderGrey, textColor, fillColor};
}

StateColor UITextButton::CurrentColors() const {
  auto entry = colors_.find(flags_);
  if (entry == colors_.end()) {
    uint32_t choice = state::kNormal;
    // The first flag found decides, even when it has no entry: checked and pressed with colours
    // only for pressed gives normal. Hover is not in this list, so it shows only through an exact
    // entry.
    for (uint32_t flag : {state::kDisabled, state::kChecked, state::kPressed}) {
      if (flags_ & flag) {
        choice = colors_.count(flag) != 0 ? flag : state::kNormal;
        break;
      }
    }
    // The normal entry may be missing too, hence the second test against end() below.
    entry = colors_.find(choice);
  }
  return entry != colors_.end() ? entry->second : StateColor{};
}

void UITextButton::SetFlag(uint32_t flag, bool on) {
  flags_ = on ? (flags_ | flag) : (flags_ & ~flag);
  Invalidate();
}

void UITextButton::SetEnabled(bool value) {
  UIControl::SetEnabled(value);
  SetFlag(state::kDisabled, !value);
}

bool UITextButton::HasDisabledLook() const {
  return (flags_ & state::kDisabled) != 0 && (colors_.count(flags_) != 0 || colors_.count(state::kDisabled) != 0);
}

void UITextButton::OnMouseDownCore(Point) { SetFlag(state::kPressed, true); }
void UITextButton::OnMouseUpCore(Point) { SetFlag(state::kPressed, false); }
void UITextButton::OnMouseEnterCore(Point) { SetFlag(state::kHover, true); }
void UITextButton::OnMouseLeaveCore(Point) { SetFlag(state::kHover, false); }

void UITextButton::PaintContent(DeviceContext& dc, const RectL& rect) {
  const StateColor colors = CurrentColors();
  const kest::window::Pen pen{borderWidth, colors.border};
  dc.Rectangle(rect, &pen, colors.fill);
  if (!text.empty()) dc.DrawText(text, rect, tf::kCenter | tf::kVCenter | tf::kSingleLine, buttonFont, colors.text);
}

}  // namespace orvane
