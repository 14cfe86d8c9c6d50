#pragma once
// The data list both pages of the data dialog end in: numbered rows with one column per field name,
// rows deleted by a double click after a question, and the rows as print-data JSON.

#include <QObject>

#include <map>
#include <string>
#include <vector>

#include "gui/dialog/message_boxes.h"

class QTableWidget;
class QWidget;

namespace kest::gui {

class DataRows {
 public:
  // The list "dataList" under parent, with its column "#" (30 pixels); a double click on a row asks
  // whether to delete it.
  DataRows(QWidget& parent, MessageBoxes& messages);

  QTableWidget* List() const { return list_; }
  // Appends a column of that width for a name not seen yet; false for a name already in the list.
  bool AddField(const std::u16string& name, int width);
  // The names in column order, and a name's column (0 when it has none).
  const std::vector<std::u16string>& Fields() const { return fields_; }
  int ColumnOf(const std::u16string& name) const;

  // Appends a row numbered row count + 1; returns its index.
  int AppendNumberedRow();
  void SetCell(int row, int column, const std::u16string& text);
  void ClearRows();

  // An empty array without rows; one object of every field's text a row, or {"#": n} a row when
  // there are no fields; the styled writer's text.
  std::string BuildJson() const;

 private:
  void OnDoubleClick();

  QWidget& parent_;
  MessageBoxes& messages_;
  QTableWidget* list_;
  std::vector<std::u16string> fields_;
  std::map<std::u16string, int> fieldColumns_;
};

}  // namespace kest::gui
