// UIBasePrint's mouse: the scroll bar's arrows and thumb, the fit button, the wheel and double clicks
// on a page.

#include <algorithm>

#include "designview/print_control/ui_base_print.h"
#include "ui/control/ui_base_manager.h"

namespace orvane {

namespace {

// Both steps are pixels of thumb travel, not of content: on a long document one step scrolls much
// further.
constexpr int kArrowStep = 10;
constexpr int kWheelStep = 10;
constexpr uint32_t kWheelBackwards = 0x8000;  // the sign bit of the 16-bit wheel delta

// Points arrive in root coordinates; the handlers work in the control's.
Point Local(const UIControl& control, Point p) {
  const Point origin = control.PointToRoot(0, 0);
  return {p.x - origin.x, p.y - origin.y};
}

}  // namespace

// The parts are tested in a fixed order and the first hit wins. The arrows and the thumb set
// pressedPart, which OnMouseMoveCore and the painting read until the button is released; the fit
// button acts at once and leaves it alone.
void UIBasePrint::OnMouseDownCore(Point point) {
  const Point p = Local(*this, point);
  if (upArrowRect.Contains(p)) {
    pressedPart = scroll_part::kUpArrow;
    if (!thumbRect.IsEmpty() && thumbRect.top > trackRect.top) {
      // The last step is shortened to the room left, so the thumb stops exactly at the end of its
      // track.
      thumbRect = OffsetRect(thumbRect, 0, -std::min(kArrowStep, thumbRect.top - trackRect.top));
      SyncScrollFromThumb();
    }
  } else if (downArrowRect.Contains(p)) {
    pressedPart = scroll_part::kDownArrow;
    if (!thumbRect.IsEmpty() && thumbRect.bottom < trackRect.bottom) {
      thumbRect = OffsetRect(thumbRect, 0, std::min(kArrowStep, trackRect.bottom - thumbRect.bottom));
      SyncScrollFromThumb();
    }
  } else if (thumbRect.Contains(p)) {
    pressedPart = scroll_part::kThumb;
    // The drag is measured from this point and this rectangle, not from the last move.
    dragStartPoint = p;
    dragThumbRect = thumbRect;
  } else if (fitButtonRect.Contains(p)) {
    fitWholePage = !fitWholePage;
    // Layout ends with an Invalidate of its own; redraw is off around it, and the manager is
    // invalidated once afterwards.
    Manager()->redraw = false;
    Layout();
    Manager()->redraw = true;
    Manager()->Invalidate();
  }
}

void UIBasePrint::OnMouseMoveCore(Point point) {
  if (pressedPart != scroll_part::kThumb) return;
  const Point p = Local(*this, point);
  // With a track from 50 to 550 and a thumb picked up at 225 to 375, dy is kept within -175 to
  // 175. The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. As the offset is applied to the starting rectangle, a pointer that overshoots the
  // track and returns finds the thumb under it again.
  const int dy = std::clamp(p.y - dragStartPoint.y, trackRect.top - dragThumbRect.top,
                            std::max(trackRect.top - dragThumbRect.top, trackRect.bottom - dragThumbRect.bottom));
  thumbRect = OffsetRect(dragThumbRect, 0, dy);
  SyncScrollFromThumb();
}

void UIBasePrint::OnMouseUpCore(Point) {
  if (pressedPart == scroll_part::kNone) return;
  pressedPart = scroll_part::kNone;
  Invalidate();
}

// Uses just the sign of the delta, so a fast turn moves no further per message than a slow one.
// False without a thumb, when there is nothing to scroll.
bool UIBasePrint::OnMouseWheelCore(uint32_t, uint32_t delta, Point) {
  if (thumbRect.IsEmpty()) return false;
  ScrollThumbBy((delta & kWheelBackwards) != 0 ? kWheelStep : -kWheelStep);
  return true;
}

void UIBasePrint::OnDoubleClickCore(Point point) {
  const Point p = Local(*this, point);
  if (upArrowRect.Contains(p) || downArrowRect.Contains(p) || thumbRect.Contains(p)) return;
  if (dbClickListener == nullptr || variables.empty() || pages.empty() || pagePitch < 1) return;
  // scrollY is zero or negative once scrolled, so subtracting it gives the position within the
  // content: p.y 100 with scrollY -1200 and a pitch of 500 is 1300 / 500, page index 2. The pitch
  // test above also keeps this from dividing by zero.
  const int index = (p.y - scrollY) / pagePitch;
  if (index >= 0 && size_t(index) < pages.size()) dbClickListener->OnDataItemDbClick(this, index);
}

}  // namespace orvane
