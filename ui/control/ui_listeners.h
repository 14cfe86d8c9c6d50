/*
 * Splits the control events into small interfaces, so that an object implements just those it
 * wants and is put in the matching pointer of a control, where null means nobody listens.
 * UIControl calls them synchronously after its own hook for the same event. A registered object
 * must stay alive until its pointer is cleared or the control is gone.
 */
#pragma once
// Listener interfaces of the controls; the toolkit calls them with the control first and ignores their
// results. Listeners are not owned by the controls.

#include <cstdint>

#include "ui/control/ui_types.h"

namespace orvane {

class UIControl;

// Not called for a child that was refused.
class OnChildAddedListener {
 public:
  virtual ~OnChildAddedListener() = default;
  virtual void OnChildAdded(UIControl* parent, UIControl* child) = 0;
};
// A key that a child has consumed does not reach its parent's listener.
class OnKeyDownListener {
 public:
  virtual ~OnKeyDownListener() = default;
  virtual void OnKeyDown(UIControl* control, uint32_t keyCode, uint16_t shiftState) = 0;
};
class OnKeyUpListener {
 public:
  virtual ~OnKeyUpListener() = default;
  virtual void OnKeyUp(UIControl* control, uint32_t keyCode, uint16_t shiftState) = 0;
};
class OnCharListener {
 public:
  virtual ~OnCharListener() = default;
  virtual void OnChar(UIControl* control, uint32_t character) = 0;
};
// Pressed and focus control are already updated when this is called.
class OnMouseDownListener {
 public:
  virtual ~OnMouseDownListener() = default;
  virtual void OnMouseDown(UIControl* control, Point point) = 0;
};
class OnMouseUpListener {
 public:
  virtual ~OnMouseUpListener() = default;
  virtual void OnMouseUp(UIControl* control, Point point) = 0;
};
class OnMouseMoveListener {
 public:
  virtual ~OnMouseMoveListener() = default;
  virtual void OnMouseMove(UIControl* control, Point point) = 0;
};
// A press and release without movement gives a begin and an end with no move between.
class OnDragListener {
 public:
  virtual ~OnDragListener() = default;
  virtual void OnDragBegin(UIControl* control, Point point) = 0;
  virtual void OnDragMove(UIControl* control, Point point) = 0;
  virtual void OnDragEnd(UIControl* control, Point point) = 0;
};
class OnMouseEnterListener {
 public:
  virtual ~OnMouseEnterListener() = default;
  virtual void OnMouseEnter(UIControl* control) = 0;
};
class OnMouseLeaveListener {
 public:
  virtual ~OnMouseLeaveListener() = default;
  virtual void OnMouseLeave(UIControl* control) = 0;
};
class OnMouseWheelListener {
 public:
  virtual ~OnMouseWheelListener() = default;
  virtual void OnMouseWheel(UIControl* control, uint32_t keyState, uint32_t delta, Point point) = 0;
};
// On a release, this follows the mouse-up listener.
class OnClickListener {
 public:
  virtual ~OnClickListener() = default;
  virtual void OnClick(UIControl* control) = 0;
};
class OnDbClickListener {
 public:
  virtual ~OnDbClickListener() = default;
  virtual void OnDbClick(UIControl* control) = 0;
};
class OnActivateListener {
 public:
  virtual ~OnActivateListener() = default;
  virtual void OnActivate(UIControl* control) = 0;
};

}  // namespace orvane
