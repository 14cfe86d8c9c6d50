#pragma once
// A window that hosts windowless controls: it turns the window system's events into the calls of
// HostEvents, paints double-buffered at the screen's pixel ratio, and runs one periodic timer. It claims
// every key (Tab and Esc too) while it has the focus, as a dialog control that wants all keys.

#include <cstdint>
#include <functional>

#include <QPointer>

#include "platform/window/dc_types.h"
#include "platform/window/device_context.h"
#include "platform/window/send_channel.h"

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
  // The pointer left the window.
  virtual void OnMouseLeave() = 0;
  virtual void OnLeftButtonDown(Point point) = 0;
  virtual void OnLeftButtonUp(Point point) = 0;
  virtual void OnLeftButtonDoubleClick(Point point) = 0;
  virtual void OnRightButtonDown(Point point) = 0;
  // One call a notch: delta is +120 or -120 (as 16 bits); fine wheel steps are added up to notches.
  // Screen coordinates.
  virtual void OnMouseWheel(uint32_t delta, Point screenPoint) = 0;
};

class HostWindow {
 public:
  static constexpr int kWheelNotch = 120;

  // events must outlive the window; parent may be null (a top-level window). A parent owns the widget
  // as Qt parents do: deleting the parent first leaves this object without a widget, and every call
  // below then does nothing.
  HostWindow(HostEvents* events, QWidget* parent = nullptr);
  // Closes the send channel, then deletes the widget when it still exists.
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  // Null once the widget is gone.
  QWidget* Widget() const;
  void Resize(int width, int height);
  void Show();
  Size ClientSize() const;
  void Invalidate();
  // A function that any thread may call to have the window repainted on its own thread.
  std::function<void()> QueuedInvalidate();
  // The blocking hand-over to this window's thread for workers (copies may go to any thread).
  SendChannel Sender() const { return sender_; }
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
  QPointer<QWidget> widget_;  // a Widget_
  SendChannel sender_;
};

}  // namespace kest::window
