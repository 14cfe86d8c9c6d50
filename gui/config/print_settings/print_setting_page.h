#pragma once
// One page of the print-settings dialog: it offers targets of one kind and, on OK, makes the
// chosen one the print target.

#include <QWidget>

#include <string>
#include <string_view>

#include "gui/config/print_settings/print_setting_tools.h"

namespace kest::gui {

class PrintSettingPage : public QWidget {
 public:
  // Writes the chosen target into the file and gives its section name; false (the dialog stays
  // open) when nothing is chosen or the file could not be written.
  virtual bool SaveSelection(std::u16string& result) = 0;

 protected:
  // current: the section name of the current print target (may be empty).
  PrintSettingPage(std::u16string current, const PrintSettingTools& tools, QWidget* parent);

  // Makes section the print target; shows "保存失败！" and returns false when the file could not
  // be written.
  bool SaveTarget(const std::u16string& section, std::u16string_view type);
  // Shows "保存失败！" when saved is false; returns saved.
  bool ReportSave(bool saved);
  // Asks "是否删除 <section> 端口？" and on Yes deletes the whole section, showing "删除失败！" when it
  // could not. False when the user said No.
  bool AskAndDeleteSection(const std::u16string& section);
  MessageBoxes& messages() const { return *tools_.messages; }

  std::u16string current_;
  const PrintSettingTools& tools_;
};

}  // namespace kest::gui
