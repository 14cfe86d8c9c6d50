#pragma once
// A windowless control: a rectangle inside its parent, painted on the device context its host hands
// in and driven by the input the host forwards. Input visits the children top-most (last) first, then
// the control's own hook, then its listener; painting goes first to last.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/control/ui_listeners.h"
#include "ui/control/ui_types.h"

namespace orvane {

class UIBaseManager;

class UIControl {
 public:
  explicit UIControl(UIBaseManager* manager);
  // Clears every reference the manager holds to this control, then deletes the children.
  virtual ~UIControl();
  UIControl(const UIControl&) = delete;
  UIControl& operator=(const UIControl&) = delete;

  virtual void RemoveAllChildren();
  virtual void Layout();
  virtual void SetSize(int width, int height);
  virtual void SetEnabled(bool enabled);
  virtual void Activate();
  virtual bool OnKeyDown(uint32_t keyCode, uint16_t shiftState);
  virtual bool OnKeyUp(uint32_t keyCode, uint16_t shiftState);
  virtual bool OnChar(uint32_t character);
  virtual bool OnMouseDown(Point point);
  virtual bool OnMouseUp(Point point);
  virtual bool OnMouseMove(Point point);
  virtual void MouseEnter(Point point);
  virtual void MouseLeave(Point point);
  virtual void Click(Point point);
  virtual bool OnDoubleClick(Point point);
  virtual bool OnMouseWheel(uint32_t keyState, uint32_t delta, Point point);
  virtual void OnTimer(int timerId, uint32_t tickCount);
  virtual void Paint(DeviceContext& dc, const RectL& paintRect, const RectL& clipRect);
  virtual void PaintTip(DeviceContext& dc, const RectL& bounds, Point point);

  // Hooks: empty in the base.
  virtual void OnActivate() {}
  virtual void OnSetFocus() {}
  virtual void OnKillFocus() {}
  virtual bool CanAddChild(UIControl* child) { return true; }
  virtual bool OnKeyDownCore(uint32_t keyCode, uint16_t shiftState) { return false; }
  virtual bool OnKeyUpCore(uint32_t keyCode, uint16_t shiftState) { return false; }
  virtual bool OnCharCore(uint32_t character) { return false; }
  virtual void OnMouseDownCore(Point point) {}
  virtual void OnMouseUpCore(Point point) {}
  virtual void OnMouseMoveCore(Point point) {}
  virtual void OnDragBegin(Point point) {}
  virtual void OnDragMove(Point point) {}
  virtual void OnDragEnd(Point point) {}
  virtual void OnMouseEnterCore(Point point) {}
  virtual void OnMouseLeaveCore(Point point) {}
  virtual void OnClickCore(Point point) {}
  virtual void OnDoubleClickCore(Point point) {}
  virtual bool OnMouseWheelCore(uint32_t keyState, uint32_t delta, Point point) { return false; }
  virtual void PaintBackgroundImage(DeviceContext& dc, const RectL& rect);
  virtual void PaintBackground(DeviceContext& dc, const RectL& rect);
  virtual void OnTimerCore(int timerId, uint32_t tickCount) {}
  virtual void PaintContent(DeviceContext& dc, const RectL& rect) {}
  virtual void DrawTip(DeviceContext& dc, const RectL& bounds, Point point);
  virtual void PaintChildren(DeviceContext& dc, const RectL& paintRect, const RectL& clipRect);
  // A disabled control (a locked tree among them) is painted washed out over its children, unless it
  // shows a disabled look of its own (a disabled image or colours).
  virtual bool HasDisabledLook() const { return false; }

  // Refused (and kept by the caller) when CanAddChild says no; otherwise owned and top-most. Run a
  // layout afterwards for docking to take effect.
  void AddChild(UIControl* child);
  // Host coordinates of a point or rectangle given in this control's coordinates.
  Point PointToRoot(int x, int y) const;
  RectL RectToRoot(const RectL& rect) const;
  // (root x, root y, + width, + height).
  RectL HostRect() const;
  // Inside the host rectangle: left and top edges in, right and bottom out.
  bool HitTest(Point point) const;
  void Invalidate();

  UIBaseManager* Manager() const { return manager_; }
  UIControl* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<UIControl>>& Children() const { return children_; }

  bool visible = true;
  bool enabled = true;
  bool draggable = false;
  bool focusable = true;
  int x = 0;
  int y = 0;
  int width = 100;
  int height = 100;
  int preferredWidth = 100;
  int preferredHeight = 100;
  int spareValue = -1;
  int borderWidth = 0;
  ColorRef borderColor = kNoColor;
  int identifier = 0;
  LogFont font{14, 400, false, false, u"Arial"};
  Edges margins;
  Edges insets;
  ColorRef backgroundColor = kNoColor;
  int backgroundImage = 0;
  RectL nineGridCentre;
  int dockMode = kDockNone;

  OnChildAddedListener* childAddedListener = nullptr;
  OnKeyDownListener* keyDownListener = nullptr;
  OnKeyUpListener* keyUpListener = nullptr;
  OnCharListener* charListener = nullptr;
  OnMouseDownListener* mouseDownListener = nullptr;
  OnMouseUpListener* mouseUpListener = nullptr;
  OnMouseMoveListener* mouseMoveListener = nullptr;
  OnDragListener* dragListener = nullptr;
  OnMouseEnterListener* mouseEnterListener = nullptr;
  OnMouseLeaveListener* mouseLeaveListener = nullptr;
  OnMouseWheelListener* mouseWheelListener = nullptr;
  OnClickListener* clickListener = nullptr;
  OnDbClickListener* dbClickListener = nullptr;
  OnActivateListener* activateListener = nullptr;

  std::u16string tipText;

  // The host rectangle with each edge moved by minus the inset on that side: the paint rectangle that
  // the parent (or the manager) hands to the control.
  static RectL PaintRectOf(const UIControl& control);

 protected:
  // The washed-out look of a disabled control without a look of its own, over what it painted.
  void PaintDisabledLook(DeviceContext& dc, const RectL& paintRect);

 private:
  void SetHover(Point point);
  // Keys go to the visible children top-most first, then to the control itself.
  template <typename ToChild, typename ToSelf>
  bool OfferKey(ToChild toChild, ToSelf toSelf);

  UIControl* parent_ = nullptr;
  std::vector<std::unique_ptr<UIControl>> children_;
  UIBaseManager* manager_;
};

}  // namespace orvane
