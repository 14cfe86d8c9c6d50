#pragma once
// The lists of the dialogs: rows of columns with headings, grid lines, whole rows selected one at a
// time, nothing edited in place.

#include <initializer_list>
#include <utility>

class QTableWidget;
class QWidget;

namespace kest::gui {

// An empty list named objectName with the columns {heading, width}; the last column stretches.
QTableWidget* MakeReportList(QWidget& parent, const char* objectName,
                             std::initializer_list<std::pair<const char*, int>> columns);

}  // namespace kest::gui
