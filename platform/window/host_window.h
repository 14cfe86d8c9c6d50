#pragma once
// A window that hosts windowless controls: it turns the window system's events into the calls of
// HostEvents, paints double-buffered, and runs one periodic timer.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/window/dc_types.h"
#include "platform/window/device_context.h"

class QWidget;

namespace kest::window {

// What the host forwards; points are client coordinates unless noted.
class HostEvents {
 public:
  virtual ~HostEvents() = default;
  virtual void OnSize(int width, int height) = 0;
  // The whole client area, through an off-screen buffer copied to the window afterwards.
  virtual void OnPaint(DeviceContext& dc, const RectL& client) = 0;
  virtual bool OnKeyDown(uint32_t keyCode, uint16_t shiftState) = 0;
  virtual bool OnKeyUp(uint32_t keyCode, uint16_t shiftState) = 0;
  virtual bool OnChar(uint32_t character) = 0;
  virtual void OnTimer(int timerId) = 0;
  virtual void OnMouseMove(Point point) = 0;
  virtual void OnLeftButtonDown(Point point) = 0;
  virtual void OnLeftButtonUp(Point point) = 0;
  virtual void OnLeftButtonDoubleClick(Point point) = 0;
  // delta as the window system gives it (120 a notch); screen coordinates.
  virtual void OnMouseWheel(uint32_t delta, Point screenPoint) = 0;
};

class HostWindow {
 public:
  // events must outlive the window; parent may be null (a top-level window).
  HostWindow(HostEvents* events, QWidget* parent = nullptr);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  QWidget* Widget() const;
  void Resize(int width, int height);
  void Show();
  Size ClientSize() const;
  void Invalidate();
  // A function that any thread may call to have the window repainted on its own thread.
  std::function<void()> QueuedInvalidate();
  void InvalidateRect(const RectL& rect);
  bool ClientToScreen(Point& point) const;
  Point ScreenToClient(Point point) const;
  int DpiX() const;
  int DpiY() const;
  void TakeFocus();
  void CaptureMouse();
  void ReleaseMouse();
  // One periodic timer; a second call replaces the first.
  void StartTimer(int timerId, int intervalMs);
  void StopTimer();
  // True while the key (vk::kShift, vk::kControl or vk::kMenu) is down now.
  static bool IsKeyDown(uint32_t keyCode);

 private:
  class Widget_;
  std::unique_ptr<Widget_> widget_;
};

}  // namespace kest::window
