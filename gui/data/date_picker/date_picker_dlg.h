#pragma once
// The borderless month calendar the data forms open from a date input's calendar icon.

#include <QDialog>

#include <cstdint>

class CDrawButton;
class QCalendarWidget;

namespace kest::gui {

class CDatePickerDlg : public QDialog {
 public:
  explicit CDatePickerDlg(QWidget* parent = nullptr);

  // The chosen day at 00:00 local time, in seconds since 1970; 0 until OK.
  int64_t selectedTime = 0;

 private:
  void OnInitDialog();
  void OnBnClickedOk();

  QCalendarWidget* calendar_;
  CDrawButton* okButton_;
  CDrawButton* cancelButton_;
};

}  // namespace kest::gui
