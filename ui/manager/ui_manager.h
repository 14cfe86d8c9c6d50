#pragma once
// The control manager bound to a host window, and the host that forwards the window's events to a
// tree of controls.

#include <memory>

#include "platform/window/host_window.h"
#include "ui/control/ui_base_manager.h"

class QWidget;

namespace orvane {

class UIManager : public UIBaseManager {
 public:
  // host may be null: the screen's figures, no invalidation.
  explicit UIManager(kest::window::HostWindow* host);

  int GetDpiX() override;
  int GetDpiY() override;
  void Invalidate() override;
  void InvalidateRect(const RectL& rect) override;
  bool ClientToScreen(Point& point) override;
  bool IsAltDown() override;
  bool IsCtrlDown() override;
  bool IsShiftDown() override;
  kest::window::HostWindow* Host() const { return host_; }

 private:
  kest::window::HostWindow* host_;
};

// The right button, which the control tree has no part in, goes to the host's user.
class OnRightButtonDownListener {
 public:
  virtual ~OnRightButtonDownListener() = default;
  // Point in host coordinates; true when it was handled.
  virtual bool OnRightButtonDown(Point point) = 0;
};

// A window hosting one tree: it owns the manager and the root control and has the window, runs timer 1
// every 200 ms for tips, and forwards every event by the toolkit's host rules. The window may go first
// (its parent dialog deleted): the host then stays harmless until it is destroyed.
class UIHost : public kest::window::HostEvents {
 public:
  static constexpr int kTimerId = 1;
  static constexpr int kTimerIntervalMs = 200;
  static constexpr uint32_t kTipDelayMs = 500;

  explicit UIHost(QWidget* parent = nullptr);
  // The root goes first, the manager after it.
  ~UIHost() override;

  UIManager& Manager() { return *manager_; }
  UIControl* Root() { return root_.get(); }
  kest::window::HostWindow& Window() { return *window_; }

  void OnSize(int width, int height) override;
  void OnPaint(DeviceContext& dc, const RectL& client) override;
  bool OnKeyDown(uint32_t keyCode, uint16_t shiftState) override;
  bool OnKeyUp(uint32_t keyCode, uint16_t shiftState) override;
  bool OnChar(uint32_t character) override;
  void OnTimer(int timerId) override;
  void OnMouseMove(Point point) override;
  // As a move that the tree does not take: the hover control is left and the tip hidden.
  void OnMouseLeave() override;
  void OnLeftButtonDown(Point point) override;
  void OnLeftButtonUp(Point point) override;
  void OnLeftButtonDoubleClick(Point point) override;
  void OnRightButtonDown(Point point) override;
  void OnMouseWheel(uint32_t delta, Point screenPoint) override;

  OnRightButtonDownListener* rightButtonListener = nullptr;

 private:
  bool RootTakesInput() const;
  void LeaveTree();

  std::unique_ptr<kest::window::HostWindow> window_;
  std::unique_ptr<UIManager> manager_;
  std::unique_ptr<UIControl> root_;
};

}  // namespace orvane
