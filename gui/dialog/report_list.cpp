/*
 * Creates a read-only table widget, sets its selection and look, then fills in headings and widths
 * from the column list.
 */
#include "gui/dialog/report_list.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kest::gui {

QTableWidget* MakeReportList(QWidget& parent, const char* objectName,
                             std::initializer_list<std::pair<const char*, int>> columns) {
  auto* list = new QTableWidget(0, static_cast<int>(columns.size()), &parent);
  list->setObjectName(QString::fromLatin1(objectName));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setShowGrid(true);
  list->verticalHeader()->hide();
  // Row height follows the font: a font height of 16 gives rows of 24 pixels.
  list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 8);
  QStringList headings;
  int column = 0;
  for (const auto& [heading, width] : columns) {
    headings.push_back(QString::fromUtf8(heading));
    list->setColumnWidth(column++, width);
  }
  list->setHorizontalHeaderLabels(headings);
  // Stretching overrides the width set above for the last column.
  list->horizontalHeader()->setStretchLastSection(true);
  return list;
}

}  // namespace kest::gui
