/*
 * Translates Qt events on one widget into HostEvents calls and offers the owner window operations
 * that fall back to harmless results once the widget is gone. Events enter through the Widget_
 * overrides, where keys become virtual-key codes, positions whole client points and wheel angles
 * notches, and then go to events_. Painting is deferred: Invalidate only requests a repaint, and
 * the later paint event calls OnPaint on an off-screen buffer. The widget sits in a QPointer
 * because a Qt parent may delete it first, so members test the pointer before using it.
 */
#include "platform/window/host_window.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWidget>

#include "platform/notify/queued_call.h"
#include "platform/window/virtual_keys.h"

namespace kest::window {
namespace {

// Letters give their upper-case code whatever the Shift state, so Key_C gives 'A' + 2 = 0x43, and
// F5 gives 0x70 + 4 = 0x74. A result of 0 means the key has no code here, and the callers then
// send no key-down or key-up.
uint32_t VirtualKey(const QKeyEvent& event) {
  const int key = event.key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return uint32_t('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return uint32_t('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return uint32_t(0x70 + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Backspace: return vk::kBack;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; both give kTab, so the receiver must read the
    // direction from the shift state.
    case Qt::Key_Backtab: return vk::kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::kReturn;
    case Qt::Key_Shift: return vk::kShift;
    case Qt::Key_Control: return vk::kControl;
    case Qt::Key_Alt: return vk::kMenu;
    case Qt::Key_Escape: return vk::kEscape;
    case Qt::Key_Space: return vk::kSpace;
    case Qt::Key_PageUp: return vk::kPrior;
    case Qt::Key_PageDown: return vk::kNext;
    case Qt::Key_End: return vk::kEnd;
    case Qt::Key_Home: return vk::kHome;
    case Qt::Key_Left: return vk::kLeft;
    case Qt::Key_Up: return vk::kUp;
    case Qt::Key_Right: return vk::kRight;
    case Qt::Key_Down: return vk::kDown;
    case Qt::Key_Delete: return vk::kDelete;
    case Qt::Key_Minus: return 0xBD;
    case Qt::Key_Period: return 0xBE;
    default: return 0;
  }
}

uint16_t ShiftState(const QKeyEvent& event) {
  return (event.modifiers() & Qt::ShiftModifier) ? vk::kShiftDown : uint16_t(0);
}

// The conversion drops the fraction towards zero: 10.7 becomes 10 and -0.5 becomes 0.
Point PointOf(const QPointF& p) { return {int(p.x()), int(p.y())}; }

constexpr int kScreenDpi = 96;

}  // namespace

class HostWindow::Widget_ : public QWidget {
 public:
  Widget_(HostEvents* events, QWidget* parent) : QWidget(parent), events_(events) {
    // Each paint event copies a fully filled buffer over the widget, so Qt need not erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and OnMouseMove would miss
    // plain hovering.
    setMouseTracking(true);
  }
  // Stopping first keeps at most one Qt timer alive. The caller's id is stored apart from the one
  // Qt assigns, because OnTimer must report the former while killTimer needs the latter.
  void Start(int id, int ms) {
    Stop();
    timerId_ = id;
    qtTimer_ = startTimer(ms);
  }
  void Stop() {
    if (qtTimer_ != 0) killTimer(qtTimer_);
    qtTimer_ = 0;
  }

 protected:
  bool event(QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
        // Before the widget's own handling, which would move the focus on Tab and Shift+Tab.
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
      case QEvent::ShortcutOverride: {
        // Plain keys are the controls', not shortcuts of the dialog (Esc, Enter, letters).
        auto* key = static_cast<QKeyEvent*>(e);
        // Accepting the override makes Qt deliver the key as an ordinary key press. Shift is not
        // in the mask, so Shift+A counts as plain, while Ctrl+C stays available as a shortcut.
        if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0) key->accept();
        return true;
      }
      default:
        return QWidget::event(e);
    }
  }
  void resizeEvent(QResizeEvent* e) override { events_->OnSize(e->size().width(), e->size().height()); }
  void paintEvent(QPaintEvent*) override {
    const qreal ratio = devicePixelRatioF();
    // The buffer is sized in device pixels, but its ratio lets OnPaint work in widget coordinates:
    // a 200 by 100 widget at ratio 1.5 gets 300 by 150 pixels.
    QImage buffer((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
    buffer.setDevicePixelRatio(ratio);
    buffer.fill(Qt::white);
    {
      // The inner scope destroys the context and then its painter, so painting on the buffer has
      // ended before it is copied to the screen.
      QPainter painter(&buffer);
      DeviceContext dc(painter);
      events_->OnPaint(dc, RectL{0, 0, width(), height()});
    }
    QPainter screen(this);
    screen.drawImage(QPoint(0, 0), buffer);
  }
  void keyPressEvent(QKeyEvent* e) override {
    const uint32_t key = VirtualKey(*e);
    if (key != 0) events_->OnKeyDown(key, ShiftState(*e));
    // The character message that follows a key that types one.
    const QString text = e->text();
    if (!text.isEmpty()) events_->OnChar(text.at(0).unicode());
    // Accepted whatever the handlers returned, so the key is not offered to the parent widget.
    e->accept();
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    const uint32_t key = VirtualKey(*e);
    if (key != 0) events_->OnKeyUp(key, ShiftState(*e));
    e->accept();
  }
  void timerEvent(QTimerEvent* e) override {
    if (e->timerId() == qtTimer_) events_->OnTimer(timerId_);
  }
  void mouseMoveEvent(QMouseEvent* e) override { events_->OnMouseMove(PointOf(e->position())); }
  void leaveEvent(QEvent*) override { events_->OnMouseLeave(); }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) events_->OnLeftButtonDown(PointOf(e->position()));
    if (e->button() == Qt::RightButton) events_->OnRightButtonDown(PointOf(e->position()));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) events_->OnLeftButtonUp(PointOf(e->position()));
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) events_->OnLeftButtonDoubleClick(PointOf(e->position()));
  }
  // Three steps of 50 reach 150, which sends one notch and keeps 30; a following -40 drops that 30
  // and starts again at -40. One large step can send several notches.
  void wheelEvent(QWheelEvent* e) override {
    const int angle = e->angleDelta().y();
    if (angle == 0) return;
    // Fine steps (touchpads, free-spinning wheels) add up; turning back starts afresh.
    if (wheelRest_ != 0 && (angle > 0) != (wheelRest_ > 0)) wheelRest_ = 0;
    wheelRest_ += angle;
    const Point point = PointOf(e->globalPosition());
    while (wheelRest_ >= kWheelNotch || wheelRest_ <= -kWheelNotch) {
      const int notch = wheelRest_ > 0 ? kWheelNotch : -kWheelNotch;
      wheelRest_ -= notch;
      // The sign survives only in the low 16 bits: -120 arrives as 0xFF88, so the receiver must
      // narrow it to int16_t before using it as a number.
      events_->OnMouseWheel(uint16_t(int16_t(notch)), point);
    }
  }

 private:
  HostEvents* events_;
  int timerId_ = 0;
  int qtTimer_ = 0;
  // Signed, and smaller than one notch in either direction between wheel events.
  int wheelRest_ = 0;
};

// widget_ is declared before sender_, so it is already set when the channel takes its receiver
// from it.
HostWindow::HostWindow(HostEvents* events, QWidget* parent)
    : widget_(new Widget_(events, parent)), sender_(widget_.data()) {}

// Closing first lets workers whose call has not started return false before the widget goes. The
// pointer is null when a parent has already deleted the widget, and deleting null does nothing.
HostWindow::~HostWindow() {
  sender_.Close();
  delete widget_.data();
}

QWidget* HostWindow::Widget() const { return widget_.data(); }

void HostWindow::Resize(int width, int height) {
  if (widget_) widget_->resize(width, height);
}

void HostWindow::Show() {
  if (widget_) widget_->show();
}

Size HostWindow::ClientSize() const { return widget_ ? Size{widget_->width(), widget_->height()} : Size{}; }

void HostWindow::Invalidate() {
  if (widget_) widget_->update();
}

// The widget pointer is captured by value, so the returned function does not refer to this
// HostWindow. Without a widget the caller still gets a callable function, one that does nothing.
std::function<void()> HostWindow::QueuedInvalidate() {
  QWidget* widget = widget_.data();
  if (widget == nullptr) return [] {};
  return notify::QueuedOn(widget, [widget] { widget->update(); });
}

void HostWindow::InvalidateRect(const RectL& r) {
  if (widget_) widget_->update(QRect(r.left, r.top, r.Width(), r.Height()));
}

// On false the point is left unchanged.
bool HostWindow::ClientToScreen(Point& point) const {
  if (!widget_) return false;
  const QPoint global = widget_->mapToGlobal(QPoint(point.x, point.y));
  point = {global.x(), global.y()};
  return true;
}

Point HostWindow::ScreenToClient(Point point) const {
  if (!widget_) return point;
  const QPoint local = widget_->mapFromGlobal(QPoint(point.x, point.y));
  return {local.x(), local.y()};
}

int HostWindow::DpiX() const { return widget_ ? widget_->logicalDpiX() : kScreenDpi; }
int HostWindow::DpiY() const { return widget_ ? widget_->logicalDpiY() : kScreenDpi; }

void HostWindow::TakeFocus() {
  if (widget_) widget_->setFocus(Qt::MouseFocusReason);
}

void HostWindow::CaptureMouse() {}  // a pressed button keeps delivering moves and the release here
void HostWindow::ReleaseMouse() {}

void HostWindow::StartTimer(int timerId, int intervalMs) {
  // The cast holds because the constructor is the only place that sets widget_, and it stores a
  // Widget_.
  if (widget_) static_cast<Widget_*>(widget_.data())->Start(timerId, intervalMs);
}

void HostWindow::StopTimer() {
  if (widget_) static_cast<Widget_*>(widget_.data())->Stop();
}

// Asks for the modifier state at this moment rather than the state at the last delivered event.
// Codes other than the three modifiers give false even while held.
bool HostWindow::IsKeyDown(uint32_t keyCode) {
  const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
  switch (keyCode) {
    case vk::kShift: return (m & Qt::ShiftModifier) != 0;
    case vk::kControl: return (m & Qt::ControlModifier) != 0;
    case vk::kMenu: return (m & Qt::AltModifier) != 0;
    default: return false;
  }
}

}  // namespace kest::window
