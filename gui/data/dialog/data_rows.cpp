/*
 * Keeps a table of records whose first column is a row number and whose other columns are the
 * fields, and turns it into JSON. Fields are added first and rows after them, because a new row
 * gets cells only for the columns present at that time. The map from name to column serves both
 * the lookup by name and the export.
 */
#include "gui/data/dialog/data_rows.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QTableWidget>

#include <json/value.h>

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"
#include "gui/dialog/report_list.h"

namespace kest::gui {

DataRows::DataRows(QWidget& parent, MessageBoxes& messages)
    : parent_(parent), messages_(messages), list_(MakeReportList(parent, "dataList", {{"#", 30}})) {
  list_->horizontalHeader()->setStretchLastSection(false);
  // The handler captures this, so the object must stay at its address for as long as the parent
  // can deliver clicks.
  QObject::connect(list_, &QTableWidget::cellDoubleClicked, &parent, [this](int, int) { OnDoubleClick(); });
}

bool DataRows::AddField(const std::u16string& name, int width) {
  if (fieldColumns_.count(name) != 0) return false;
  // The "#" column already exists, so the first field gets column 1 and the field at index i in
  // fields_ gets i + 1.
  const int column = list_->columnCount();
  list_->insertColumn(column);
  list_->setHorizontalHeaderItem(column, new QTableWidgetItem(QString::fromStdU16String(name)));
  list_->setColumnWidth(column, width);
  fieldColumns_.emplace(name, column);
  fields_.push_back(name);
  return true;
}

int DataRows::ColumnOf(const std::u16string& name) const {
  const auto found = fieldColumns_.find(name);
  return found != fieldColumns_.end() ? found->second : 0;
}

int DataRows::AppendNumberedRow() {
  const int row = list_->rowCount();
  list_->insertRow(row);
  list_->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
  // SetCell ignores a cell without an item, so the empty items are needed for values to be stored.
  for (int column = 1; column < list_->columnCount(); ++column) list_->setItem(row, column, new QTableWidgetItem);
  return row;
}

void DataRows::SetCell(int row, int column, const std::u16string& text) {
  if (QTableWidgetItem* item = list_->item(row, column)) item->setText(QString::fromStdU16String(text));
}

// Columns and field names remain, and the next row is numbered 1 again.
void DataRows::ClearRows() { list_->setRowCount(0); }

std::string DataRows::BuildJson() const {
  // Typed as an array from the start, so a list without rows is written as an array and not as
  // null.
  Json::Value rows(Json::arrayValue);
  for (int row = 0; row < list_->rowCount(); ++row) {
    Json::Value record(Json::objectValue);
    if (fields_.empty()) {
      // Without fields the number comes from the row's position, not from the text shown in its
      // cell.
      record["#"] = row + 1;
    } else {
      for (const auto& [name, column] : fieldColumns_) {
        const QTableWidgetItem* item = list_->item(row, column);
        std::string key;
        record[WideToUtf8(name, key)] = item != nullptr ? item->text().toStdString() : std::string();
      }
    }
    rows.append(record);
  }
  return orvane::WriteStyledJson(rows);
}

void DataRows::OnDoubleClick() {
  const QList<QTableWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) return;
  // The row is taken from the selection, not from the position that was clicked.
  const int row = selected.front()->row();
  const QTableWidgetItem* number = list_->item(row, 0);
  const QString question = QStringLiteral("您确定删除行[%1]吗").arg(number != nullptr ? number->text() : QString());
  if (messages_.AskYesNo(&parent_, question, QGuiApplication::applicationDisplayName())) list_->removeRow(row);
}

}  // namespace kest::gui
