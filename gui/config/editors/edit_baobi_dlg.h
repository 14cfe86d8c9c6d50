#pragma once
// "配置 BAOBI 端口": the printer, paper, chip and channel of a BaoBi RFID port section, or a new one.

#include <string>
#include <vector>

#include "gui/config/new_section_name.h"
#include "gui/config/printer_catalog.h"
#include "gui/config/editors/section_editor.h"

class QComboBox;
class QRadioButton;

namespace kest::gui {

class TEditBaoBiDlg : public SectionEditor {
 public:
  // An empty section name creates a new section on OK.
  explicit TEditBaoBiDlg(std::u16string section, MessageBoxes& messages = StandardMessageBoxes(),
                         PrinterCatalog& printers = PrintServerCatalog(), QWidget* parent = nullptr);

  // The time a new section is named after (tests fix it).
  void SetTimeSource(TimeSource now) { now_ = std::move(now); }

 protected:
  // Where an editor of another file differs.
  struct Variant {
    int absentChip = 0;            // the chip shown when `ChipClass` is absent
    bool showNote = false;         // a "备注：" edit
    bool nameNewSections = true;   // a new section gets `Name` "--" and `Backlog` 10
  };
  TEditBaoBiDlg(ConfigFile file, std::u16string section, Variant variant, MessageBoxes& messages,
                PrinterCatalog& printers, QWidget* parent);

 private:
  void OnInitDialog();
  // A printer chosen: its papers replace those of the printer before.
  void OnCbnSelchangePrinter();
  // Checks the four choices, then writes the section's keys (a new section first gets its name).
  void OnBnClickedOk();
  void ListPapers(int printerIndex);

  Variant variant_;
  PrinterCatalog& catalog_;
  TimeSource now_;
  std::vector<std::u16string> ports_;  // port of each entry of printers_
  QComboBox* printers_;
  QComboBox* papers_;
  QComboBox* chips_;
  QRadioButton* upper_;
  QRadioButton* lower_;
};

}  // namespace kest::gui
