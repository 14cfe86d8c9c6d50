/*
 * Exercises three Qt widgets through events and direct calls: a number field holding scaled
 * integers, a modal dialog that lasts as long as its task, and a button drawn in three colours.
 * Results are read back as text, integers, elapsed times and pixels. The dialog tests block in
 * DoModal, so whatever has to happen meanwhile is queued on a timer beforehand. The locale test
 * changes the C library's number format for the whole process and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <string>
#include <thread>

#include "ui/windows/draw_button.h"
#include "ui/windows/float_edit.h"
#include "ui/windows/loading_dialog.h"

namespace {

// Sends one key press per character, with key code 0, so only the text tells the widget what was
// typed. sendEvent delivers at once, so the result can be checked right after.
void TypeInto(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &press);
  }
}

TEST(CFloatEdit, ValuesInHundredthsAndOtherScales) {
  CFloatEdit edit;
  EXPECT_TRUE(edit.SetValue(1234));
  EXPECT_EQ(edit.text(), "12.34");
  // A value out of range is refused and the text keeps the last accepted one.
  EXPECT_FALSE(edit.SetValue(-5));
  EXPECT_FALSE(edit.SetValue(100001));
  EXPECT_EQ(edit.text(), "12.34");
  edit.SetRange(-100, 100000);
  EXPECT_TRUE(edit.SetValue(-5));
  EXPECT_EQ(edit.text(), "-0.05");

  // 12.345 is 1234.5 hundredths, and the half rounds up to 1235.
  edit.setText("12.345");
  EXPECT_EQ(edit.GetValue(), 1235);
  edit.setText("not a number");
  EXPECT_EQ(edit.GetValue(), 0);
  // 1e12 would be 1e14 hundredths, far beyond an int.
  edit.setText("1e12");
  EXPECT_EQ(edit.GetValue(), 2147483647);  // clamped, not overflowed
  edit.setText("-1e12");
  // Written as a subtraction because 2147483648 does not fit an int, so its negation would not be
  // an int constant.
  EXPECT_EQ(edit.GetValue(), -2147483647 - 1);

  edit.SetRange(0, 100000);
  // A step stops at the ends of the range: 999.95 goes up to 1000.00 and, below, 0.05 goes down to
  // 0.00.
  edit.SetValue(99995);
  edit.Step(1);
  EXPECT_EQ(edit.text(), "1000.00");
  edit.SetValue(5);
  edit.Step(-1);
  EXPECT_EQ(edit.text(), "0.00");

  // The scale sets the decimals: 1000 gives three, 1 gives none, and 0 is taken as 1.
  edit.SetScale(1000);
  edit.SetValue(1234);
  EXPECT_EQ(edit.text(), "1.234");
  edit.SetScale(1);
  edit.SetValue(42);
  EXPECT_EQ(edit.text(), "42");
  edit.SetScale(0);
  EXPECT_EQ(edit.GetScale(), 1);
}

// A comma-decimal locale for LC_NUMERIC while it lives, made into a private folder when the machine
// has none installed.
class CommaDecimalLocale {
 public:
  // The name is copied into a string because a later setlocale call may overwrite the one
  // returned.
  CommaDecimalLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
    if (std::setlocale(LC_NUMERIC, kName) != nullptr) return;
    const std::string command = "localedef -i de_DE -f UTF-8 '" + folder_.path().toStdString() + "/" + kName + "'";
    if (std::system(command.c_str()) != 0) return;
    // Must be set before the next setlocale, which looks in this folder for the locale just built.
    qputenv("LOCPATH", folder_.path().toLocal8Bit());
    std::setlocale(LC_NUMERIC, kName);
  }
  // The locale goes back first; the temporary folder is removed after this body, when its member
  // is destroyed.
  ~CommaDecimalLocale() {
    std::setlocale(LC_NUMERIC, previous_.c_str());
    qunsetenv("LOCPATH");
  }
  // Asks the C library for the decimal point in force, so a failed set-up shows as false.
  bool Active() const { return std::string(std::localeconv()->decimal_point) == ","; }

 private:
  static constexpr const char* kName = "de_DE.UTF-8";
  std::string previous_;
  QTemporaryDir folder_;
};

TEST(CFloatEdit, ReadsAPointUnderACommaLocale) {
  const CommaDecimalLocale locale;
  ASSERT_TRUE(locale.Active()) << "no de_DE locale (localedef and the locales package are needed)";
  CFloatEdit edit;
  edit.setText("12.34");
  EXPECT_EQ(edit.GetValue(), 1234);
  // Leading blanks are skipped and the exponent is read: -0.5e1 is -5, or -500 hundredths.
  edit.setText("  -0.5e1");
  EXPECT_EQ(edit.GetValue(), -500);
  // Reading stops at the comma, so 12 is left, which is 1200 hundredths.
  edit.setText("12,34");  // a comma is no decimal point in the field
  EXPECT_EQ(edit.GetValue(), 1200);
  EXPECT_TRUE(edit.SetValue(99995));
  EXPECT_EQ(edit.text(), "999.95");
}

TEST(CFloatEdit, TheCharacterFilter) {
  CFloatEdit edit;
  edit.setText("");
  // The second point and the letter are dropped, while the digits around them stay.
  TypeInto(&edit, "1.2.3x");
  EXPECT_EQ(edit.text(), "1.23");
  edit.setText("");
  TypeInto(&edit, "-5");
  EXPECT_EQ(edit.text(), "5");  // no minus with a minimum of 0
  edit.SetRange(-1000, 1000);
  edit.setText("");
  TypeInto(&edit, "-5");
  EXPECT_EQ(edit.text(), "-5");
  // With the cursor at the front a minus would be in the right place, so it is the existing sign
  // that rules it out.
  edit.setCursorPosition(0);
  TypeInto(&edit, "-");
  EXPECT_EQ(edit.text(), "-5");  // a second minus sign
}

// Atomic because the task may run on another thread than the test that reads it.
std::atomic<bool> taskRan{false};
unsigned QuickTask(void*) {
  taskRan = true;
  return 0;
}
// Writes its result only after the sleep, so 42 shows that the task ran to its end. The int behind
// data must outlive the task.
unsigned SlowTask(void* data) {
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  *static_cast<int*>(data) = 42;
  return 0;
}

TEST(CLoadingDlg, ClosesWhenItsTaskEnds) {
  CLoadingDlg quick(QuickTask, nullptr, QStringLiteral("正在加载…"));
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(quick.DoModal(), QDialog::Accepted);
  EXPECT_TRUE(taskRan.load());
  EXPECT_LT(clock.elapsed(), 5000);  // roomy: sanitizers on a loaded machine

  int result = 0;
  CLoadingDlg slow(SlowTask, &result, QStringLiteral("请稍候"));
  clock.restart();
  EXPECT_EQ(slow.DoModal(), QDialog::Accepted);
  EXPECT_EQ(result, 42);
  // A little under the 300 ms sleep, to leave room for coarse clocks.
  EXPECT_GE(clock.elapsed(), 280);
  EXPECT_EQ(slow.FrameCount(), 12);
  EXPECT_GT(slow.FrameIndex(), 0);  // the animation turned while the task ran
}

TEST(CLoadingDlg, EscAndClosingWaitForTheTask) {
  int result = 0;
  CLoadingDlg dialog(SlowTask, &result, QStringLiteral("请稍候"));
  // Fires inside DoModal's event loop, about 250 ms before the task ends. Esc and close would
  // normally reject a QDialog.
  QTimer::singleShot(50, &dialog, [&] {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &esc);
    dialog.close();
  });
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
  EXPECT_EQ(result, 42);  // not ended before the task
  EXPECT_GE(clock.elapsed(), 280);
}

TEST(CDrawButton, ThreeColoursAndTheTextItWasGiven) {
  CDrawButton button;
  button.resize(80, 30);
  // Colours have red in the lowest byte: 0x0000FF is red and 0xFF0000 is blue.
  button.backgroundColor = 0x0000FF;
  button.faceColor = 0x00FF00;
  button.textColor = 0xFF0000;
  button.setText(QStringLiteral("OK"));
  const QImage shown = button.grab().toImage();
  EXPECT_EQ(shown.pixelColor(0, 0), QColor(0, 0, 0));    // the outline
  EXPECT_EQ(shown.pixelColor(5, 5), QColor(0, 255, 0));  // the face
  // The text, in its colour, in the middle of the face.
  int textPixels = 0;
  // The outline, face and background colours contain no blue, so a strongly blue pixel can only
  // come from the text.
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) textPixels += shown.pixelColor(x, y).blue() > 128 ? 1 : 0;
  EXPECT_GT(textPixels, 10);
}

}  // namespace
