/*
 * Fills the target lists and reads them back, marking the row of the current print target on the
 * way.
 */
#include "gui/config/print_settings/target_list.h"

#include <QTableWidget>

#include "gui/config/editors/editor_support.h"
#include "platform/codepage/compare.h"

namespace kest::gui {

void AddTargetRow(QTableWidget& list, int stateColumn, const QStringList& texts, const std::u16string& name,
                  const std::u16string& current, TargetMatch match) {
  // With kPrinter, "Laser" against a current "laser" is selected but shown as "禁用", because only
  // the selection ignores case.
  const bool same = name == current;
  const bool sameIgnoringCase = kest::codepage::EqualsIgnoringCase(name, current);
  const bool enabled = match == TargetMatch::kIgnoringCase ? sameIgnoringCase : same;
  const bool selected = match == TargetMatch::kExact ? same : sameIgnoringCase;

  const int row = list.rowCount();
  list.insertRow(row);
  int column = 0;
  for (const QString& text : texts) {
    // Steps over the state column: with stateColumn 2, three texts go to columns 0, 1 and 3.
    if (column == stateColumn) ++column;
    list.setItem(row, column++, new QTableWidgetItem(text));
  }
  list.setItem(row, stateColumn, new QTableWidgetItem(enabled ? QStringLiteral("启用") : QStringLiteral("禁用")));
  if (selected) {
    list.selectRow(row);
    list.setCurrentCell(row, 0);
  }
}

int SelectedRow(const QTableWidget& list) {
  // Only rows selected in full count here.
  const QModelIndexList rows = list.selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.front().row();
}

std::u16string CellText(const QTableWidget& list, int row, int column) {
  // A cell that was never filled has no item and reads as empty text.
  const QTableWidgetItem* item = list.item(row, column);
  return item != nullptr ? ToU16(item->text()) : std::u16string();
}

}  // namespace kest::gui
