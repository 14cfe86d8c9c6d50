#pragma once
// Where the data dialog reads a workbook from and writes the template to: the file dialogs in the
// program, chosen paths in tests.

#include <QString>

class QWidget;

namespace kest::gui {

class WorkbookPaths {
 public:
  virtual ~WorkbookPaths() = default;
  // The workbook to import; empty when the user cancels.
  virtual QString OpenWorkbook(QWidget* owner) = 0;
  // Where "template.xls" goes, an existing file confirmed for overwriting; empty when cancelled.
  virtual QString SaveTemplate(QWidget* owner) = 0;
};

// The open and save file dialogs.
WorkbookPaths& StandardWorkbookPaths();

}  // namespace kest::gui
