/*
 * Routes input and painting through a tree of controls and places the docked children inside their
 * parent. Mouse, key and wheel calls recurse into the children from last to first and stop at the
 * first that returns true, while painting runs the other way, so later siblings cover earlier
 * ones. The pressed, dragged, hovered and focused controls are recorded in the shared manager, so
 * what a press stores there decides how later moves and releases are treated. Coordinates are
 * relative to the parent and are summed up the parent chain whenever host coordinates are needed,
 * so moving a control moves its whole subtree.
 */
#include "ui/control/ui_control.h"

#include <algorithm>

#include "ui/control/resource_painting.h"
#include "ui/control/ui_base_manager.h"

namespace orvane {
namespace {

// The low byte is red: 0xF5 red, 0xF8 green and 0xB6 blue.
constexpr ColorRef kTipFill = 0xB6F8F5;  // pale yellow
constexpr int kTipOffset = 20;
constexpr int kTipPadding = 5;
constexpr ColorRef kDisabledWash = 0xFFFFFF;
constexpr int kDisabledWashAlpha = 0x80;

}  // namespace

// Invalidate and the input handlers dereference the manager without a test, so a control that is
// to be driven needs one that outlives it.
UIControl::UIControl(UIBaseManager* manager) : manager_(manager) {}

// The children's own destructors call Forget as well, so the manager must still be alive. A
// virtual call in a destructor resolves to this class, so a subclass's RemoveAllChildren does not
// run here.
UIControl::~UIControl() {
  if (manager_ != nullptr) manager_->Forget(this);
  RemoveAllChildren();
}

// The list is emptied before the children die, so code reached from their destructors sees no
// half-destroyed entries.
void UIControl::RemoveAllChildren() {
  std::vector<std::unique_ptr<UIControl>> children;
  children.swap(children_);
  children.clear();
}

// Children are docked in the order they were added, and a docked strip comes off the rectangle
// left for the later ones. In a 200 by 100 control without insets or margins, a top child of
// height 20 followed by a left child of width 50 leaves (50, 20) to (200, 100) for a fill child.
// Hidden children take no space and are not laid out.
void UIControl::Layout() {
  if (children_.empty()) return;
  int left = insets.left, top = insets.top, right = width - insets.right, bottom = height - insets.bottom;
  for (const auto& owned : children_) {
    UIControl& c = *owned;
    if (!c.visible) continue;
    const Edges& m = c.margins;
    switch (c.dockMode) {
      case kDockLeft:
        c.x = left + m.left;
        c.y = top + m.top;
        c.SetSize(c.width, bottom - top - m.top - m.bottom);
        // The width is read back after SetSize, which is virtual, so an override that settles on
        // another width moves the edge by that width.
        left += m.left + c.width + m.right;
        break;
      case kDockTop:
        c.x = left + m.left;
        c.y = top + m.top;
        c.SetSize(right - left - m.left - m.right, c.height);
        top += m.top + c.height + m.bottom;
        break;
      case kDockRight:
        // With right at 200, a width of 40 and margins of 3 left and 5 right, x becomes 155 and
        // the remaining right edge 152.
        c.x = right - c.width - m.right;
        c.y = top + m.top;
        c.SetSize(c.width, bottom - top - m.top - m.bottom);
        right -= c.width + m.right + m.left;
        break;
      case kDockBottom:
        c.x = left + m.left;
        c.y = bottom - c.height - m.bottom;
        c.SetSize(right - left - m.left - m.right, c.height);
        bottom -= c.height + m.bottom + m.top;
        break;
      // Fill leaves the remaining rectangle as it is, so a fill child belongs after the
      // edge-docked ones; a later sibling would overlap it.
      case kDockFill:
        c.x = left + m.left;
        c.y = top + m.top;
        c.SetSize(right - left - m.left - m.right, bottom - top - m.top - m.bottom);
        break;
      default:
        break;
    }
    // This comes after SetSize because the child docks its own children within its new width and
    // height. An undocked child keeps its place but is still laid out inside.
    c.Layout();
  }
}

void UIControl::SetSize(int w, int h) {
  width = w;
  height = h;
}

// The children's own flags stay as they are. Presses, releases and double clicks skip a disabled
// child with its subtree, while keys, moves and the wheel still go into it.
void UIControl::SetEnabled(bool value) {
  enabled = value;
  Invalidate();
}

void UIControl::Activate() {
  OnActivate();
  if (activateListener != nullptr) activateListener->OnActivate(this);
}

// When the focus control was already offered the key, the walk from the root gets false here and
// passes over its subtree too. The listener runs whatever the hook returned and cannot change the
// result.
bool UIControl::OnKeyDown(uint32_t keyCode, uint16_t shiftState) {
  if (manager_->HadThisInput(this)) return false;
  return OfferKey([&](UIControl& c) { return c.OnKeyDown(keyCode, shiftState); }, [&] {
    const bool result = OnKeyDownCore(keyCode, shiftState);
    if (keyDownListener != nullptr) keyDownListener->OnKeyDown(this, keyCode, shiftState);
    return result;
  });
}

bool UIControl::OnKeyUp(uint32_t keyCode, uint16_t shiftState) {
  if (manager_->HadThisInput(this)) return false;
  return OfferKey([&](UIControl& c) { return c.OnKeyUp(keyCode, shiftState); }, [&] {
    const bool result = OnKeyUpCore(keyCode, shiftState);
    if (keyUpListener != nullptr) keyUpListener->OnKeyUp(this, keyCode, shiftState);
    return result;
  });
}

bool UIControl::OnChar(uint32_t character) {
  if (manager_->HadThisInput(this)) return false;
  return OfferKey([&](UIControl& c) { return c.OnChar(character); }, [&] {
    const bool result = OnCharCore(character);
    if (charListener != nullptr) charListener->OnChar(this, character);
    return result;
  });
}

// The deepest control under the point takes the press. A disabled child is passed over, so the
// press falls to a sibling beneath it or to this control. The control's own visible and enabled
// flags are not tested here; that is up to the caller.
bool UIControl::OnMouseDown(Point point) {
  if (!HitTest(point)) return false;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if ((*it)->visible && (*it)->enabled && (*it)->OnMouseDown(point)) return true;
  }
  // Both pointers are set before the hooks run, so a hook already sees this control as pressed.
  // The release handler does not reset them, so its caller has to, or later moves would still take
  // the drag or press path.
  manager_->pressedControl = this;
  if (draggable) manager_->dragControl = this;
  OnMouseDownCore(point);
  // The old control gets OnKillFocus while it is still recorded as the focus; the new one gets
  // OnSetFocus once it is recorded. Pressing a control that is not focusable leaves the focus
  // where it was.
  if (focusable && manager_->focusControl != this) {
    if (manager_->focusControl != nullptr) manager_->focusControl->OnKillFocus();
    manager_->focusControl = this;
    OnSetFocus();
  }
  if (mouseDownListener != nullptr) mouseDownListener->OnMouseDown(this, point);
  // A drag begins with the press itself, without waiting for any movement.
  if (draggable) {
    OnDragBegin(point);
    if (dragListener != nullptr) dragListener->OnDragBegin(this, point);
  }
  return true;
}

bool UIControl::OnMouseUp(Point point) {
  // A draggable control is recorded as pressed too, so this test must come first. Its release ends
  // the drag and gives neither the mouse-up hook nor a click.
  if (manager_->dragControl == this) {
    OnDragEnd(point);
    if (dragListener != nullptr) dragListener->OnDragEnd(this, point);
    return true;
  }
  // The pressed control gets its release wherever the point is, but a click only when the point is
  // still inside it.
  if (manager_->pressedControl == this) {
    OnMouseUpCore(point);
    if (mouseUpListener != nullptr) mouseUpListener->OnMouseUp(this, point);
    if (HitTest(point)) Click(point);
    return true;
  }
  // A release over a control that was not pressed reaches its hook and listener but is no click.
  if (!HitTest(point)) return false;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if ((*it)->visible && (*it)->enabled && (*it)->OnMouseUp(point)) return true;
  }
  OnMouseUpCore(point);
  if (mouseUpListener != nullptr) mouseUpListener->OnMouseUp(this, point);
  return true;
}

bool UIControl::OnMouseMove(Point point) {
  if (manager_->HadThisInput(this)) return false;
  if (manager_->dragControl == this) {
    OnMouseMoveCore(point);
    if (mouseMoveListener != nullptr) mouseMoveListener->OnMouseMove(this, point);
    OnDragMove(point);
    if (dragListener != nullptr) dragListener->OnDragMove(this, point);
    // False lets the walk go on, so a control under the dragged one can still take the move and
    // become the hover control.
    return false;
  }
  if (manager_->pressedControl == this) {
    OnMouseMoveCore(point);
    if (mouseMoveListener != nullptr) mouseMoveListener->OnMouseMove(this, point);
    return true;
  }
  if (!HitTest(point)) return false;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    // Unlike a press, a move also goes to disabled children, so they can be hovered.
    if ((*it)->visible && (*it)->OnMouseMove(point)) return true;
  }
  OnMouseMoveCore(point);
  if (mouseMoveListener != nullptr) mouseMoveListener->OnMouseMove(this, point);
  // Moves within the same control do not restart the hover time.
  if (manager_->hoverControl != this) SetHover(point);
  return true;
}

// A child is entered through its public handler, so the already-offered check is repeated at every
// level. A false result passes the key on to the next sibling and finally to this control's own
// hook.
template <typename ToChild, typename ToSelf>
bool UIControl::OfferKey(ToChild toChild, ToSelf toSelf) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if ((*it)->visible && toChild(**it)) return true;
  }
  return toSelf();
}

// The old control is told while it is still recorded as hovered, the new one after the record, the
// hover time and the tip have been reset. The whole host is repainted because a tip can lie
// outside both controls.
void UIControl::SetHover(Point point) {
  if (UIControl* old = manager_->hoverControl) {
    old->OnMouseLeaveCore(point);
    if (old->mouseLeaveListener != nullptr) old->mouseLeaveListener->OnMouseLeave(old);
  }
  manager_->hoverControl = this;
  manager_->hoverStart = manager_->TickCount();
  manager_->tipControl = nullptr;
  manager_->Invalidate();
  OnMouseEnterCore(point);
  if (mouseEnterListener != nullptr) mouseEnterListener->OnMouseEnter(this);
}

// Runs the hook and listener only; the manager's hover record and hover time are left alone.
void UIControl::MouseEnter(Point point) {
  OnMouseEnterCore(point);
  if (mouseEnterListener != nullptr) mouseEnterListener->OnMouseEnter(this);
}

void UIControl::MouseLeave(Point point) {
  OnMouseLeaveCore(point);
  if (mouseLeaveListener != nullptr) mouseLeaveListener->OnMouseLeave(this);
}

void UIControl::Click(Point point) {
  OnClickCore(point);
  if (clickListener != nullptr) clickListener->OnClick(this);
}

bool UIControl::OnDoubleClick(Point point) {
  if (!HitTest(point)) return false;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if ((*it)->visible && (*it)->enabled && (*it)->OnDoubleClick(point)) return true;
  }
  OnDoubleClickCore(point);
  if (dbClickListener != nullptr) dbClickListener->OnDbClick(this);
  return true;
}

// A child whose hook returns false lets the wheel go on to its parent, so an inner control that
// cannot scroll further can leave it to an outer one. Listeners are called at each level passed on
// the way.
bool UIControl::OnMouseWheel(uint32_t keyState, uint32_t delta, Point point) {
  if (!HitTest(point)) return false;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if ((*it)->visible && (*it)->OnMouseWheel(keyState, delta, point)) return true;
  }
  const bool result = OnMouseWheelCore(keyState, delta, point);
  if (mouseWheelListener != nullptr) mouseWheelListener->OnMouseWheel(this, keyState, delta, point);
  return result;
}

// No control can stop a tick, but a hidden one holds it back from its whole subtree.
void UIControl::OnTimer(int timerId, uint32_t tickCount) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if ((*it)->visible) (*it)->OnTimer(timerId, tickCount);
  }
  OnTimerCore(timerId, tickCount);
}

void UIControl::Paint(DeviceContext& dc, const RectL& paintRect, const RectL& clipRect) {
  if (backgroundColor != kNoColor) PaintBackground(dc, paintRect);
  if (backgroundImage != 0) PaintBackgroundImage(dc, paintRect);
  PaintContent(dc, paintRect);
  if (!children_.empty()) PaintChildren(dc, paintRect, clipRect);
  // The border is drawn after the children so that they cannot cover it, and the disabled wash
  // comes last to lie over everything.
  if (borderWidth > 0) {
    const kest::window::Pen pen{borderWidth, borderColor};
    dc.Rectangle(paintRect, &pen, kNoColor);
  }
  PaintDisabledLook(dc, paintRect);
}

void UIControl::PaintDisabledLook(DeviceContext& dc, const RectL& paintRect) {
  if (!enabled && !HasDisabledLook()) dc.FillTranslucentRect(paintRect, kDisabledWash, kDisabledWashAlpha);
}

void UIControl::PaintTip(DeviceContext& dc, const RectL& bounds, Point point) { DrawTip(dc, bounds, point); }

void UIControl::PaintBackgroundImage(DeviceContext& dc, const RectL& rect) {
  PaintResourceBitmap(dc, rect, nineGridCentre, backgroundImage);
}

void UIControl::PaintBackground(DeviceContext& dc, const RectL& rect) { dc.FillSolidRect(rect, backgroundColor); }

// Each axis puts the tip on the side of the point with more room. With bounds from 0 to 400, a
// point at x 100 starts the text at 120, and one at x 300 ends it at 280. The frame reaches 5
// further out, which leaves a gap of 15; a tie goes left or up.
void UIControl::DrawTip(DeviceContext& dc, const RectL& bounds, Point point) {
  if (tipText.empty()) return;
  const kest::window::Size size = dc.MeasureText(tipText, font);
  RectL text;
  if (point.x - bounds.left < bounds.right - point.x) {
    text.left = point.x + kTipOffset;
    text.right = text.left + size.width;
  } else {
    text.right = point.x - kTipOffset;
    text.left = text.right - size.width;
  }
  if (point.y - bounds.top < bounds.bottom - point.y) {
    text.top = point.y + kTipOffset;
    text.bottom = text.top + size.height;
  } else {
    text.bottom = point.y - kTipOffset;
    text.top = text.bottom - size.height;
  }
  const kest::window::Pen pen{1, 0};
  dc.Rectangle({text.left - kTipPadding, text.top - kTipPadding, text.right + kTipPadding, text.bottom + kTipPadding},
               &pen, kTipFill);
  dc.DrawText(tipText, text, kest::window::text_format::kLeft, font, 0);
}

void UIControl::PaintChildren(DeviceContext& dc, const RectL& paintRect, const RectL& clipRect) {
  for (const auto& child : children_) {
    if (!child->visible) continue;
    RectL overlap;
    // The clip narrows on the way down, and a child outside it is skipped with its subtree. The
    // overlap is only handed on, not set on the device context here.
    if (!kest::window::IntersectRect(child->HostRect(), clipRect, overlap)) continue;
    child->Paint(dc, PaintRectOf(*child), overlap);
  }
}

// The child must be heap-allocated and have no other owner, since the list will delete it. Its
// parent is set and it is in the list before the listener hears of it.
void UIControl::AddChild(UIControl* child) {
  if (child == nullptr || !CanAddChild(child)) return;
  child->parent_ = this;
  children_.emplace_back(child);
  if (childAddedListener != nullptr) childAddedListener->OnChildAdded(this, child);
}

// The root's own position is included. Point (1, 1) of a control at (10, 5) in a panel at (20, 30)
// under a root at (0, 0) gives (31, 36).
Point UIControl::PointToRoot(int px, int py) const {
  Point p{px, py};
  for (const UIControl* c = this; c != nullptr; c = c->parent_) {
    p.x += c->x;
    p.y += c->y;
  }
  return p;
}

RectL UIControl::RectToRoot(const RectL& rect) const {
  const Point origin = PointToRoot(0, 0);
  return {rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y};
}

RectL UIControl::HostRect() const { return RectToRoot({0, 0, width, height}); }

bool UIControl::HitTest(Point point) const { return HostRect().Contains(point); }

void UIControl::Invalidate() { manager_->InvalidateRect(HostRect()); }

RectL UIControl::PaintRectOf(const UIControl& control) {
  const RectL host = control.HostRect();
  const Edges& i = control.insets;
  return {host.left - i.left, host.top - i.top, host.right - i.right, host.bottom - i.bottom};
}

}  // namespace orvane
