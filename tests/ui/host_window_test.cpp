/*
 * Sends Qt events to a real host window and checks that they reach a control in its tree, in the
 * right order, and that the control's picture reaches the widget. Events go through sendEvent,
 * which returns after delivery, so the log can be read at once.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

#include "tests/ui/ui_test_support.h"
#include "ui/manager/ui_manager.h"

namespace {

using Log = std::vector<std::string>;

void Send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
  // On a release the button is still named as the cause but is no longer among those held down.
  QMouseEvent event(type, QPointF(p), QPointF(w->mapToGlobal(p)), button,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &event);
}

TEST(HostWindow, WindowEventsReachTheTree) {
  orvane::UIHost host;
  host.Window().Resize(120, 60);
  host.Window().Show();
  // Lets the pending resize reach the host, so the root has its width before the check.
  QCoreApplication::processEvents();
  EXPECT_EQ(host.Root()->width, 120);
  Log log;
  auto* probe = new ui_test::Probe(&host.Manager(), "p", &log, {10, 10, 50, 50});
  probe->backgroundColor = 0x0000FF;  // red
  host.Root()->AddChild(probe);
  QWidget* w = host.Window().Widget();

  Send(w, QEvent::MouseMove, {20, 20}, Qt::NoButton);
  Send(w, QEvent::MouseButtonPress, {20, 20});
  Send(w, QEvent::MouseButtonRelease, {20, 20});
  EXPECT_EQ(log, (Log{"p:move", "p:enter", "p:down", "p:setfocus", "p:up", "p:L-up", "p:click", "p:L-click"}));

  log.clear();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QCoreApplication::sendEvent(w, &enter);
  EXPECT_TRUE(enter.isAccepted());
  // Not consumed by the focus control, the key goes on to the rest of the root's subtree, not to the
  // focus control a second time.
  EXPECT_EQ(log, (Log{"p:key", "p:char"}));

  const QImage shown = w->grab().toImage();
  // (30, 30) lies in the probe, (100, 5) beside it.
  EXPECT_EQ(shown.pixelColor(30, 30), QColor(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(100, 5), QColor(255, 255, 255));
}

}  // namespace
