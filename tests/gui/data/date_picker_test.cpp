// The date picker: its layout from the calendar's and the buttons' sizes, the day chosen with the
// keyboard and taken at local midnight, Cancel, and its screenshot.

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <ctime>

#include "gui/data/date_picker/date_picker_dlg.h"
#include "tests/gui/dialog_fixture.h"
#include "ui/windows/draw_button.h"

namespace gui_test {
namespace {

using kest::gui::CDatePickerDlg;

// Computes the expected time with the C library, independently of Qt's own conversion. The fields
// count years from 1900 and months from 0, so 2024-01-05 becomes 124, 0, 5; the -1 lets mktime
// find out whether summer time applies on that day.
int64_t LocalMidnight(const QDate& day) {
  std::tm local{};
  local.tm_year = day.year() - 1900;
  local.tm_mon = day.month() - 1;
  local.tm_mday = day.day();
  local.tm_isdst = -1;
  return int64_t(std::mktime(&local));
}

TEST(DatePicker, LaysItselfOutAroundTheCalendar) {
  CDatePickerDlg dialog;
  ShowAndWait(dialog);
  EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
  auto& calendar = Child<QCalendarWidget>(dialog, "calendar");
  auto& ok = Child<CDrawButton>(dialog, "ok");
  auto& cancel = Child<CDrawButton>(dialog, "cancel");
  // Fonts and styles change these sizes from machine to machine, so the expected layout is
  // computed from the widgets and not written as fixed pixels.
  const QSize c = calendar.minimumSizeHint();
  const int bw = ok.width(), bh = ok.height();
  EXPECT_EQ(calendar.geometry(), QRect(4, 5, c.width(), c.height()));
  // The wider of the two needs decides. A calendar of 200 and buttons of 80 give max(210, 190) =
  // 210; OK then starts at (210 - 160 - 10) / 2 = 20 and Cancel at 110, which leaves 20 on the
  // right as well.
  EXPECT_EQ(dialog.width(), std::max(c.width() + 10, 2 * bw + 30));
  EXPECT_EQ(dialog.height(), c.height() + 2 * bh + 5);
  EXPECT_EQ(ok.pos(), QPoint((dialog.width() - 2 * bw - 10) / 2, c.height() + bh / 2 + 5));
  EXPECT_EQ(cancel.pos(), ok.pos() + QPoint(bw + 10, 0));
  EXPECT_EQ(cancel.size(), ok.size());
  // Centred on the whole primary screen, taskbars included.
  const QSize screen = QGuiApplication::primaryScreen()->size();
  EXPECT_EQ(dialog.pos(), QPoint((screen.width() - dialog.width()) / 2, (screen.height() - dialog.height()) / 2));
  EXPECT_EQ(ok.text(), QStringLiteral("确定"));
  EXPECT_EQ(ok.backgroundColor, 0xE6AA5Cu);
  EXPECT_EQ(ok.textColor, 0xFFFFFFu);
  EXPECT_EQ(ok.faceColor, 0xD69847u);
  EXPECT_EQ(cancel.text(), QStringLiteral("取消"));
  EXPECT_EQ(cancel.backgroundColor, 0xF1F1F1u);
  EXPECT_EQ(cancel.textColor, 0x404040u);
  EXPECT_EQ(cancel.faceColor, 0xDFDFDFu);
  // White behind the calendar and the dialog.
  const QImage shot = dialog.grab().toImage();
  // The calendar starts at (4, 5), so this pixel belongs to the dialog's own background.
  EXPECT_EQ(shot.pixelColor(1, 1), QColor(Qt::white));
  EXPECT_EQ(shot.pixelColor(dialog.width() - 2, dialog.height() - 2), QColor(Qt::white));
  SaveScreenshot(dialog, "date_picker");
}

TEST(DatePicker, OkTakesTheChosenDayAtMidnightAndCancelNothing) {
  CDatePickerDlg dialog;
  ShowAndWait(dialog);
  auto& calendar = Child<QCalendarWidget>(dialog, "calendar");
  EXPECT_EQ(calendar.selectedDate(), QDate::currentDate());
  // The days are shown in a table view inside the calendar, and it is this view that handles the
  // arrow keys.
  QWidget* days = calendar.findChild<QTableView*>();
  ASSERT_NE(days, nullptr);
  days->setFocus();
  QTest::keyClick(days, Qt::Key_Down);   // a week later
  QTest::keyClick(days, Qt::Key_Right);  // and a day
  // Down moves 7 days and Right 1 more, so the choice differs from the preselected today and
  // cannot pass by default.
  const QDate chosen = QDate::currentDate().addDays(8);
  ASSERT_EQ(calendar.selectedDate(), chosen);
  Click(dialog, "ok");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.selectedTime, LocalMidnight(chosen));

  CDatePickerDlg cancelled;
  ShowAndWait(cancelled);
  Click(cancelled, "cancel");
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
  // Zero stands for no choice, so a caller can tell Cancel from a chosen day.
  EXPECT_EQ(cancelled.selectedTime, 0);
}

}  // namespace
}  // namespace gui_test
