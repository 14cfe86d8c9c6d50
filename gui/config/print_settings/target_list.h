#pragma once
// The rows of the print-settings pages' lists, with the mark of the current print target.

#include <QStringList>

#include <string>

class QTableWidget;

namespace kest::gui {

// How a row's name is compared with the current target.
enum class TargetMatch {
  kExact,         // "启用" and selected only for the same name
  kIgnoringCase,  // "启用" and selected for the name in any case
  kPrinter,       // "启用" for the same name, selected also for the name in another case
};

// Appends a row: the state "启用" or "禁用" of name against current in stateColumn, the texts in
// the other columns in order. A row that matches becomes the selected and current row.
void AddTargetRow(QTableWidget& list, int stateColumn, const QStringList& texts, const std::u16string& name,
                  const std::u16string& current, TargetMatch match);
// The selected row; -1 when none is selected.
int SelectedRow(const QTableWidget& list);
// The text of the row's column.
std::u16string CellText(const QTableWidget& list, int row, int column);

}  // namespace kest::gui
