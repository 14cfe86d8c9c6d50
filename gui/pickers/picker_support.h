#pragma once
// Pieces the print-service pickers share: their lists, the row OK takes, and the tree images.

#include <QIcon>

class QTableWidget;
class QWidget;

namespace kest::gui {

// A list with the two columns "名称" and "描述" of the given widths: full-row selection, grid
// lines, one row at a time.
QTableWidget* MakePickerList(QWidget& parent, const char* objectName, int nameWidth, int descWidth);

// The row OK takes: the selected one or, when none is selected and the list has exactly one row,
// that row, which becomes selected and current; -1 otherwise.
int RowForOk(QTableWidget& list);

// The tree images: 16 pixels wide, cut from the pickers' image strip, magenta transparent.
enum class PickerImage { kDepartment = 1, kService = 3 };
QIcon PickerIcon(PickerImage image);

}  // namespace kest::gui
