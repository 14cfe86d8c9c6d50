#pragma once
// Pieces the pages of the configuration dialogs share: the rows of their lists and their buttons.

#include <QString>

#include <functional>
#include <initializer_list>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QWidget;

namespace kest::gui {

// Empties the list, its selection included.
void ClearReportList(QTableWidget& list);
// Appends a row of texts.
void AddReportRow(QTableWidget& list, std::initializer_list<QString> texts);
// Widens each column that its heading or rows need more room than it has, and gives the list the
// width to show every column side by side.
void FitColumns(QTableWidget& list);
// The first column's text of the selected row; empty when no row is selected.
QString SelectedFirstColumn(const QTableWidget& list);

// Lays the page out as the list above a row of buttons at the right; returns the row.
QHBoxLayout* LayOutListPage(QWidget& page, QTableWidget& list);
// A button of parent, named objectName, appended to row; a click runs onClick.
QPushButton* AddButton(QWidget& parent, QBoxLayout& row, const char* text, const char* objectName,
                       std::function<void()> onClick);

// "启用" for an `Enable` of 1, "禁用" for any other value.
QString StateText(int enable);
// "是" for a flag of 1, "否" for any other value.
QString YesNoText(int flag);

}  // namespace kest::gui
