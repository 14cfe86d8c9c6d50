// The host as a control of a dialog, driven by the events Qt delivers to it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <string>
#include <vector>

#include "tests/ui/ui_test_support.h"
#include "ui/manager/ui_manager.h"

namespace {

using Log = std::vector<std::string>;
using orvane::Point;

// A control that logs the keys, the wheel deltas and the leaving that reach it.
class KeyAndWheelProbe : public orvane::UIControl {
 public:
  KeyAndWheelProbe(orvane::UIBaseManager* m, Log* log) : UIControl(m), log_(log) {
    width = 200;
    height = 100;
  }
  bool OnKeyDownCore(uint32_t key, uint16_t shift) override {
    log_->push_back("key " + std::to_string(key) + (shift != 0 ? " shift" : ""));
    return false;
  }
  bool OnMouseWheelCore(uint32_t, uint32_t delta, Point) override {
    log_->push_back("wheel " + std::to_string(int16_t(delta & 0xFFFF)));
    return true;
  }
  void OnMouseLeaveCore(Point p) override { log_->push_back("leave " + std::to_string(p.x)); }

 private:
  Log* log_;
};

class Rights : public orvane::OnRightButtonDownListener {
 public:
  bool OnRightButtonDown(Point p) override {
    points.push_back(p);
    return true;
  }
  std::vector<Point> points;
};

// A dialog with a line edit, a default button and the host, the host holding the focus.
class HostInDialog : public ::testing::Test {
 protected:
  HostInDialog() : host(&dialog) {
    auto* layout = new QVBoxLayout(&dialog);
    edit = new QLineEdit(&dialog);
    layout->addWidget(edit);
    layout->addWidget(host.Window().Widget());
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
    layout->addWidget(ok);
    QWidget::setTabOrder(edit, host.Window().Widget());
    QWidget::setTabOrder(host.Window().Widget(), ok);
    host.Window().Widget()->setMinimumSize(200, 100);
    probe = new KeyAndWheelProbe(&host.Manager(), &log);
    host.Root()->AddChild(probe);
    host.Manager().focusControl = probe;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    host.Window().Widget()->setFocus();
    QApplication::processEvents();
  }
  ~HostInDialog() override { dialog.hide(); }

  QWidget* Focused() const { return QApplication::focusWidget(); }
  // Through the application, which hands keys nobody accepts on to the parents (the dialog).
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QWidget* target = Focused();
    ASSERT_NE(target, nullptr);
    QKeyEvent shortcut(QEvent::ShortcutOverride, key, modifiers, text);
    QApplication::sendEvent(target, &shortcut);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
  }
  void Wheel(int angle, QPoint at = {50, 50}) {
    QWidget* w = host.Window().Widget();
    QWheelEvent event(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
  }

  QDialog dialog;
  orvane::UIHost host;
  QLineEdit* edit = nullptr;
  KeyAndWheelProbe* probe = nullptr;
  int okClicks = 0;
  Log log;
};

TEST_F(HostInDialog, TabEscArrowsAndEnterStayWithTheControls) {
  QWidget* hostWidget = host.Window().Widget();
  ASSERT_EQ(Focused(), hostWidget);
  Press(Qt::Key_Tab, Qt::NoModifier, "\t");
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  Press(Qt::Key_Escape, Qt::NoModifier, "\x1b");
  Press(Qt::Key_Left);
  Press(Qt::Key_Down);
  Press(Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::processEvents();
  EXPECT_EQ(Focused(), hostWidget);  // Tab and Shift+Tab did not move the focus on
  EXPECT_TRUE(dialog.isVisible());    // Esc did not close the dialog
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_EQ(okClicks, 0);             // Enter did not press the default button
  EXPECT_EQ(log, (Log{"key 9", "key 9 shift", "key 27", "key 37", "key 40", "key 13"}));

  // The line edit keeps its own keys, and Tab leaves it for the host as in any dialog.
  edit->setFocus();
  QApplication::processEvents();
  Press(Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_EQ(edit->text(), "a");
  Press(Qt::Key_Tab, Qt::NoModifier, "\t");
  EXPECT_EQ(Focused(), hostWidget);
}

TEST_F(HostInDialog, LeavingTheWindowTheRightButtonAndFineWheelSteps) {
  QWidget* w = host.Window().Widget();
  QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), QPointF(w->mapToGlobal(QPoint(20, 20))), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
  EXPECT_EQ(host.Manager().hoverControl, probe);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(w, &leave);
  EXPECT_EQ(host.Manager().hoverControl, nullptr);
  EXPECT_EQ(log, Log{"leave -1"});
  log.clear();

  Rights rights;
  host.rightButtonListener = &rights;
  QMouseEvent right(QEvent::MouseButtonPress, QPointF(30, 40), QPointF(w->mapToGlobal(QPoint(30, 40))),
                    Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(w, &right);
  ASSERT_EQ(rights.points.size(), 1u);
  EXPECT_EQ(rights.points[0], (Point{30, 40}));

  for (int angle : {40, 40, 40, 40, -15, -120, -105, 240}) Wheel(angle);
  // 120 reached after three fine steps; turning back drops the 40 left over; two notches in one event.
  EXPECT_EQ(log, (Log{"wheel 120", "wheel -120", "wheel -120", "wheel 120", "wheel 120"}));
}

TEST(HostWindowLifetime, TheParentDialogMayGoFirst) {
  auto* dialog = new QDialog;
  Log log;
  orvane::UIHost host(dialog);
  host.Root()->AddChild(new KeyAndWheelProbe(&host.Manager(), &log));
  const kest::window::SendChannel sender = host.Window().Sender();
  dialog->show();
  QApplication::processEvents();
  delete dialog;  // takes the host's widget with it
  EXPECT_EQ(host.Window().Widget(), nullptr);
  EXPECT_FALSE(sender.IsOpen());
  host.Manager().Invalidate();  // harmless without a window
  host.Root()->Invalidate();
  host.Manager().Relayout();
  Point p{1, 1};
  EXPECT_FALSE(host.Manager().ClientToScreen(p));
}

}  // namespace
