/*
 * Connects a tree of controls to a native window. The manager answers the controls' questions
 * about resolution, keys and repainting from the window, and the host passes the window's events
 * down. Mouse events are offered in a fixed order, with a dragged or pressed control and an open
 * popup coming before the root. The manager's hover, press, drag, popup and tip pointers are the
 * state that the handlers share.
 */
#include "ui/manager/ui_manager.h"

#include "platform/window/virtual_keys.h"
#include "ui/control/ui_control.h"

namespace orvane {
namespace {

constexpr int kScreenDpi = 96;

}  // namespace

UIManager::UIManager(kest::window::HostWindow* host) : host_(host) {}

int UIManager::GetDpiX() { return host_ != nullptr ? host_->DpiX() : kScreenDpi; }
int UIManager::GetDpiY() { return host_ != nullptr ? host_->DpiY() : kScreenDpi; }

void UIManager::Invalidate() {
  if (redraw && host_ != nullptr) host_->Invalidate();
}

void UIManager::InvalidateRect(const RectL& rect) {
  if (redraw && host_ != nullptr) host_->InvalidateRect(rect);
}

bool UIManager::ClientToScreen(Point& point) { return host_ != nullptr && host_->ClientToScreen(point); }
bool UIManager::IsAltDown() { return kest::window::HostWindow::IsKeyDown(kest::window::vk::kMenu); }
bool UIManager::IsCtrlDown() { return kest::window::HostWindow::IsKeyDown(kest::window::vk::kControl); }
bool UIManager::IsShiftDown() { return kest::window::HostWindow::IsKeyDown(kest::window::vk::kShift); }

// The members are built in the order they are declared: the manager needs the window's pointer and
// the root needs the manager's.
UIHost::UIHost(QWidget* parent)
    : window_(std::make_unique<kest::window::HostWindow>(this, parent)),
      manager_(std::make_unique<UIManager>(window_.get())),
      root_(std::make_unique<UIControl>(manager_.get())) {
  manager_->rootControl = root_.get();
  manager_->Relayout();
  const kest::window::Size client = window_->ClientSize();
  manager_->SetSize(client.width, client.height);
  window_->StartTimer(kTimerId, kTimerIntervalMs);
}

UIHost::~UIHost() {
  // The timer stops first because OnTimer uses the manager without a null check.
  window_->StopTimer();
  root_.reset();
  manager_.reset();
}

bool UIHost::RootTakesInput() const { return root_ && root_->visible && root_->enabled; }

void UIHost::OnSize(int width, int height) {
  // The window outlives the manager in the destructor, so a late size event can find no manager.
  if (manager_) manager_->SetSize(width, height);
}

void UIHost::OnPaint(DeviceContext& dc, const RectL& client) {
  if (manager_) manager_->Paint(dc, client, client);
}

bool UIHost::OnKeyDown(uint32_t keyCode, uint16_t shiftState) {
  // The controls get Return as well, but it is reported as handled even if none of them takes it.
  const bool handled = manager_->DispatchKeyDown(keyCode, shiftState);
  return keyCode == kest::window::vk::kReturn || handled;
}

bool UIHost::OnKeyUp(uint32_t keyCode, uint16_t shiftState) { return manager_->DispatchKeyUp(keyCode, shiftState); }

bool UIHost::OnChar(uint32_t character) { return manager_->DispatchChar(character); }

void UIHost::OnTimer(int timerId) {
  UIBaseManager& m = *manager_;
  const uint32_t now = m.TickCount();
  if (root_ && root_->visible) root_->OnTimer(timerId, now);
  // Unsigned subtraction survives the counter's wrap: from 0xFFFFFF00 to 0x200 it gives 768 ms,
  // which is past the delay. A null hover control also passes through here and clears the tip.
  if (uint32_t(now - m.hoverStart) > kTipDelayMs && m.hoverControl != m.tipControl) {
    m.tipControl = m.hoverControl;
    m.Invalidate();
  }
}

void UIHost::OnMouseMove(Point point) {
  UIBaseManager& m = *manager_;
  m.mousePoint = point;
  if (m.dragControl != nullptr) {
    const bool consumed = m.dragControl->OnMouseMove(point);
    m.Invalidate();
    if (consumed) return;
  }
  const UIBaseManager::OfferedOnce dragged(m, m.dragControl);
  // A panel whose thumb is being dragged returns true here, so neither the popup nor the tree sees
  // the move.
  if (m.pressedControl != nullptr && m.pressedControl->OnMouseMove(point)) return;
  if (m.popupControl != nullptr && m.popupControl->OnMouseMove(point)) return;
  if (root_ && root_->visible && !root_->OnMouseMove(point)) LeaveTree();
}

void UIHost::OnMouseLeave() {
  if (manager_) LeaveTree();
}

void UIHost::LeaveTree() {
  UIBaseManager& m = *manager_;
  // The point -1,-1 lies outside the client area, so it falls on no control.
  if (m.hoverControl != nullptr) m.hoverControl->MouseLeave(Point{-1, -1});
  m.hoverControl = nullptr;
  if (m.tipControl != nullptr) {
    m.tipControl = nullptr;
    m.Invalidate();
  }
}

void UIHost::OnRightButtonDown(Point point) {
  if (rightButtonListener != nullptr) rightButtonListener->OnRightButtonDown(point);
}

void UIHost::OnLeftButtonDown(Point point) {
  UIBaseManager& m = *manager_;
  window_->TakeFocus();
  // Capture keeps moves and the release coming when the pointer leaves the window; OnLeftButtonUp
  // ends it.
  window_->CaptureMouse();
  m.pressPoint = point;
  if (m.popupControl != nullptr) {
    // An open popup has the press to itself: one it does not take closes it and is not passed on
    // to the root.
    if (!m.popupControl->OnMouseDown(point)) {
      m.popupControl = nullptr;
      m.Invalidate();
    }
  } else if (RootTakesInput()) {
    root_->OnMouseDown(point);
  }
}

void UIHost::OnLeftButtonUp(Point point) {
  UIBaseManager& m = *manager_;
  if (m.dragControl != nullptr) {
    m.dragControl->OnMouseUp(point);
    m.dragControl = nullptr;
    m.Invalidate();
  }
  if (m.pressedControl != nullptr) {
    // The pressed control gets the release wherever the pointer is, and the popup and the root are
    // then not offered it. The pointer is cleared only after the call, so the control can still
    // find itself there.
    UIControl* pressed = m.pressedControl;
    pressed->OnMouseUp(point);
    m.pressedControl = nullptr;
  } else {
    const bool consumed = m.popupControl != nullptr && m.popupControl->OnMouseUp(point);
    if (!consumed && RootTakesInput()) root_->OnMouseUp(point);
  }
  window_->ReleaseMouse();
}

void UIHost::OnLeftButtonDoubleClick(Point point) {
  UIBaseManager& m = *manager_;
  const bool consumed = m.popupControl != nullptr && m.popupControl->visible && m.popupControl->enabled &&
                        m.popupControl->OnDoubleClick(point);
  if (!consumed && RootTakesInput()) root_->OnDoubleClick(point);
}

void UIHost::OnMouseWheel(uint32_t delta, Point screenPoint) {
  UIBaseManager& m = *manager_;
  const Point point = window_->ScreenToClient(screenPoint);
  const bool consumed = m.popupControl != nullptr && m.popupControl->visible &&
                        m.popupControl->OnMouseWheel(0, delta, point);
  // Only visibility counts here, so a disabled root is still offered the wheel.
  if (!consumed && root_ && root_->visible) root_->OnMouseWheel(0, delta, point);
}

}  // namespace orvane
