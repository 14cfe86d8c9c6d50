#pragma once
// "打印数据设置": the print data of a label typed in by hand or imported from a workbook; after OK the
// rows of the page shown are the result, as JSON.

#include <QDialog>

#include <string>
#include <vector>

#include "gui/data/dialog/workbook_paths.h"
#include "gui/dialog/message_boxes.h"

class QTabWidget;

namespace kest::gui {

class CDataFormPage;
class CDataFilePage;

class CDataDlg : public QDialog {
 public:
  // fieldNames: the label's data-source names in element order, duplicates allowed.
  explicit CDataDlg(std::vector<std::u16string> fieldNames, MessageBoxes& messages = StandardMessageBoxes(),
                    WorkbookPaths& paths = StandardWorkbookPaths(), QWidget* parent = nullptr);

  // The UTF-8 JSON text built at OK; empty before.
  const std::string& Result() const { return result_; }

 private:
  void OnBnClickedOk();

  std::vector<std::u16string> fieldNames_;
  QTabWidget* tab_;
  CDataFormPage* formPage_;
  CDataFilePage* filePage_;
  std::string result_;
};

}  // namespace kest::gui
