#pragma once
// Pieces the print-service pickers share: their lists and the row OK takes.

class QTableWidget;
class QWidget;

namespace kest::gui {

// A list with the two columns "名称" and "描述" of the given widths: full-row selection, grid
// lines, one row at a time.
QTableWidget* MakePickerList(QWidget& parent, const char* objectName, int nameWidth, int descWidth);

// The row OK takes: the selected one or, when none is selected and the list has exactly one row,
// that row, which becomes selected and current; -1 otherwise.
int RowForOk(QTableWidget& list);

}  // namespace kest::gui
