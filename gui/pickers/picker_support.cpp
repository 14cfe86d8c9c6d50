/*
 * Builds the pickers' two-column list and finds the row that OK should take.
 */
#include "gui/pickers/picker_support.h"

#include <QTableWidget>

#include "gui/dialog/report_list.h"

namespace kest::gui {

QTableWidget* MakePickerList(QWidget& parent, const char* objectName, int nameWidth, int descWidth) {
  return MakeReportList(parent, objectName, {{"名称", nameWidth}, {"描述", descWidth}});
}

int RowForOk(QTableWidget& list) {
  const QModelIndexList selected = list.selectionModel()->selectedRows();
  if (!selected.isEmpty()) return selected.front().row();
  // With no selection, 0 or 2 rows give -1; only a lone row is unambiguous.
  if (list.rowCount() != 1) return -1;
  list.selectRow(0);
  list.setCurrentCell(0, 0);
  return 0;
}

}  // namespace kest::gui
