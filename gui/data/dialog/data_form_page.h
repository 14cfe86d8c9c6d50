#pragma once
// "手动录入": the values of one record typed into the field list and added to the data list.

#include <QWidget>

#include <string>
#include <vector>

#include "gui/data/dialog/data_rows.h"

class QTableWidget;

namespace kest::gui {

class CDataFormPage : public QWidget {
 public:
  CDataFormPage(const std::vector<std::u16string>& fieldNames, MessageBoxes& messages, QWidget* parent = nullptr);

  std::string BuildJson() const { return rows_.BuildJson(); }

 private:
  void OnInitDialog(const std::vector<std::u16string>& fieldNames);
  void OnBnClickedAdd();
  void OnBnClickedReset();
  void OnNMClickFieldList(int row);

  QTableWidget* fieldList_;
  DataRows rows_;
};

}  // namespace kest::gui
