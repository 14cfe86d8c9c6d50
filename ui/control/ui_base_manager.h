#pragma once
// The interaction state of one tree of controls (hover, press, focus, drag, popup, tip and the last
// mouse points), its painting with the drag ghost, popup and tip over it, and repaint requests. The
// window-dependent operations are left to a subclass bound to a host window.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/control/ui_types.h"

namespace orvane {

class UIControl;

class UIBaseManager {
 public:
  UIBaseManager();
  // Deletes the owned controls (never the root).
  virtual ~UIBaseManager();
  UIBaseManager(const UIBaseManager&) = delete;
  UIBaseManager& operator=(const UIBaseManager&) = delete;

  virtual void SetSize(int width, int height);
  virtual void Paint(DeviceContext& dc, const RectL& rect, const RectL& clipRect);
  virtual int GetDpiX() = 0;
  virtual int GetDpiY() = 0;
  virtual void Invalidate() = 0;
  virtual void InvalidateRect(const RectL& rect) = 0;
  virtual bool ClientToScreen(Point& point) = 0;
  virtual bool IsAltDown() = 0;
  virtual bool IsCtrlDown() = 0;
  virtual bool IsShiftDown() = 0;

  // Lays the root out with repainting off, then repaints the whole host once.
  void Relayout();
  // The focus control, then the visible and enabled popup, then the visible and enabled root.
  bool DispatchKeyDown(uint32_t keyCode, uint16_t shiftState);
  bool DispatchKeyUp(uint32_t keyCode, uint16_t shiftState);
  bool DispatchChar(uint32_t character);
  // While it lives, the control has had the input being dispatched (the focus control a key, the drag
  // control a move): the rest of the dispatch passes it by, so that no control gets one input twice.
  class OfferedOnce {
   public:
    OfferedOnce(UIBaseManager& manager, UIControl* control);
    ~OfferedOnce();
    OfferedOnce(const OfferedOnce&) = delete;
    OfferedOnce& operator=(const OfferedOnce&) = delete;

   private:
    UIBaseManager& manager_;
    UIControl* previous_;
  };
  bool HadThisInput(const UIControl* control) const { return control != nullptr && control == offeredControl_; }

  // Takes over the control's lifetime.
  void Own(UIControl* control);
  // Clears every reference to the control (its destructor calls this).
  void Forget(UIControl* control);

  // Milliseconds of a 32-bit tick count; the steady clock unless replaced (tests).
  uint32_t TickCount() const;
  void SetTickSource(std::function<uint32_t()> source) { tickSource_ = std::move(source); }

  bool redraw = true;
  uint32_t hoverStart = 0;
  Point pressPoint;
  Point mousePoint;
  UIControl* tipControl = nullptr;
  UIControl* popupControl = nullptr;
  UIControl* focusControl = nullptr;
  UIControl* pressedControl = nullptr;
  UIControl* hoverControl = nullptr;
  UIControl* dragControl = nullptr;
  UIControl* rootControl = nullptr;

 private:
  template <typename Offer>
  bool DispatchKey(Offer offer);

  std::vector<std::unique_ptr<UIControl>> owned_;
  std::function<uint32_t()> tickSource_;
  UIControl* offeredControl_ = nullptr;
};

// Disables a control (normally the root) for its own lifetime.
class UILocker {
 public:
  explicit UILocker(UIControl* control);
  virtual ~UILocker();
  UILocker(const UILocker&) = delete;
  UILocker& operator=(const UILocker&) = delete;

 private:
  UIControl* control_;
};

}  // namespace orvane
