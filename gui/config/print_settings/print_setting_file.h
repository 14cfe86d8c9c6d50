#pragma once
// "文件": printing into files of one type in an existing folder; the single "FILE" target.

#include "gui/config/print_settings/print_setting_page.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace kest::gui {

class CPrintSettingFile : public PrintSettingPage {
 public:
  CPrintSettingFile(std::u16string current, const PrintSettingTools& tools, QWidget* parent = nullptr);

  // Checks the folder, then writes the "FILE" section and makes it the target.
  bool SaveSelection(std::u16string& result) override;

 private:
  void OnInitDialog();
  // "设置": the folder chooser.
  void OnBnClickedSetFolder();

  QRadioButton* types_[4];  // PDF, PNG, JPG, BMP: `SaveType` 0 to 3
  QCheckBox* singleColor_;
  QCheckBox* backColor_;
  QCheckBox* border_;  // hidden
  QLineEdit* folder_;  // read-only
};

}  // namespace kest::gui
