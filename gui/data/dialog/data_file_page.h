#pragma once
// "文件导入": rows imported from a sheet of an Excel 97-2003 workbook, and the template workbook whose
// header row names the fields.

#include <QWidget>

#include <string>
#include <vector>

#include "gui/data/dialog/data_rows.h"
#include "gui/data/dialog/workbook_paths.h"

class QTableWidget;

namespace kest::gui {

class CDataFilePage : public QWidget {
 public:
  CDataFilePage(const std::vector<std::u16string>& fieldNames, MessageBoxes& messages, WorkbookPaths& paths,
                QWidget* parent = nullptr);

  std::string BuildJson() const { return rows_.BuildJson(); }

 private:
  void OnInitDialog(const std::vector<std::u16string>& fieldNames);
  void OnBnClickedImportExcel();
  void OnBnClickedMakeTemplate();
  void OnNMClickSheetList(int row);

  MessageBoxes& messages_;
  WorkbookPaths& paths_;
  QTableWidget* sheetList_;  // each row keeps the path of its workbook
  DataRows rows_;
};

}  // namespace kest::gui
