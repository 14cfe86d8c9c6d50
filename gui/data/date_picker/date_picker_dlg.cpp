/*
 * Lets the user pick one day on a frameless calendar and turns it into seconds since 1970. The
 * constructor creates the calendar and two coloured buttons, then OnInitDialog fixes the window
 * size and places them by hand, without a layout. OK converts the selected day, stores it in
 * selectedTime and accepts; Cancel rejects and leaves selectedTime as it was.
 */
#include "gui/data/date_picker/date_picker_dlg.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QTextCharFormat>

#include <algorithm>

#include "platform/clock/clock.h"
#include "ui/windows/draw_button.h"

namespace kest::gui {
namespace {

constexpr QSize kButtonSize(75, 23);
// The calendar offers the days the clock converts: local midnight of 1 January 1970 lies before the
// clock's start east of Greenwich.
const QDate kFirstDay(1970, 1, 2);
const QDate kLastDay(3000, 12, 30);

CDrawButton* MakeButton(QWidget* parent, const char* name, const char* caption, kest::window::ColorRef background,
                        kest::window::ColorRef text, kest::window::ColorRef face) {
  auto* button = new CDrawButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(QString::fromUtf8(caption));
  button->backgroundColor = background;
  button->textColor = text;
  button->faceColor = face;
  // 75 x 23 is the minimum; a caption that needs more room under a larger font widens the button,
  // and OnInitDialog therefore reads the real size.
  button->setFixedSize(kButtonSize.expandedTo(button->sizeHint()));
  return button;
}

}  // namespace

CDatePickerDlg::CDatePickerDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  // White behind the dialog and every control.
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  setPalette(white);
  calendar_ = new QCalendarWidget(this);
  calendar_->setObjectName(QStringLiteral("calendar"));
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar_->setDateRange(kFirstDay, kLastDay);
  okButton_ = MakeButton(this, "ok", "确定", 0xE6AA5C, 0xFFFFFF, 0xD69847);
  cancelButton_ = MakeButton(this, "cancel", "取消", 0xF1F1F1, 0x404040, 0xDFDFDF);
  connect(okButton_, &QPushButton::clicked, this, [this] { OnBnClickedOk(); });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  OnInitDialog();
}

void CDatePickerDlg::OnInitDialog() {
  const QSize calendarSize = calendar_->minimumSizeHint();
  const int cw = calendarSize.width(), ch = calendarSize.height();
  const int bw = okButton_->width(), bh = okButton_->height();
  // The wider of calendar and button row decides: a calendar of 250 gives 260, while two buttons
  // of 75 need only 180.
  const int width = std::max(cw + 10, 2 * bw + 30);
  const int height = ch + 2 * bh + 5;
  setFixedSize(width, height);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize area = screen->size();
    move((area.width() - width) / 2, (area.height() - height) / 2);
  }
  calendar_->setGeometry(4, 5, cw, ch);
  // Centres both buttons with a gap of 10: at width 260 and button width 75, OK starts at 50 and
  // Cancel at 135, leaving 50 on either side.
  const int okX = (width - 2 * bw - 10) / 2;
  const int buttonY = ch + bh / 2 + 5;
  okButton_->move(okX, buttonY);
  cancelButton_->move(okX + bw + 10, buttonY);
}

void CDatePickerDlg::OnBnClickedOk() {
  const QDate day = calendar_->selectedDate();
  kest::clock::LocalTime local;
  local.year = day.year();
  // QDate counts months from 1 and monthIndex from 0, so March is passed as 2.
  local.monthIndex = day.month() - 1;
  local.day = day.day();
  int64_t time = 0;
  // A day that cannot be converted gives 0, the same value as before OK.
  selectedTime = kest::clock::FromLocalTime(local, time) ? time : 0;
  accept();
}

}  // namespace kest::gui
