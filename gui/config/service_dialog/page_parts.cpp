/*
 * Gives the dialog pages their common list and button handling. A page lays itself out with
 * LayOutListPage and passes the returned row to AddButton. To refill a list it calls
 * ClearReportList, then AddReportRow for each entry, and FitColumns last, because the widths
 * depend on the rows present.
 */
#include "gui/config/service_dialog/page_parts.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace kest::gui {

void ClearReportList(QTableWidget& list) {
  list.clearSelection();
  list.setRowCount(0);
}

void AddReportRow(QTableWidget& list, std::initializer_list<QString> texts) {
  const int row = list.rowCount();
  list.insertRow(row);
  int column = 0;
  // Texts fill the columns from the left, and the table takes ownership of the items.
  for (const QString& text : texts) list.setItem(row, column++, new QTableWidgetItem(text));
}

void FitColumns(QTableWidget& list) {
  const QAbstractItemView& view = list;  // the table keeps the column hint to itself
  // Starts with the frame on both sides and room for the scroll bar: frames of 1, a bar of 16 and
  // columns totalling 360 give 378.
  int total = 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < list.columnCount(); ++column) {
    const int needed = std::max(view.sizeHintForColumn(column), list.horizontalHeader()->sectionSizeHint(column));
    // Columns only grow, so a width reached with long texts remains after the list is refilled
    // with short ones.
    if (needed > list.columnWidth(column)) list.setColumnWidth(column, needed);
    total += list.columnWidth(column);
  }
  list.setMinimumWidth(total);
}

QString SelectedFirstColumn(const QTableWidget& list) {
  const QList<QTableWidgetItem*> selected = list.selectedItems();
  if (selected.isEmpty()) return {};
  // The selected cell may be in another column, so the row's first cell is looked up; a cell never
  // filled has no item.
  const QTableWidgetItem* first = list.item(selected.front()->row(), 0);
  return first != nullptr ? first->text() : QString();
}

QHBoxLayout* LayOutListPage(QWidget& page, QTableWidget& list) {
  auto* layout = new QVBoxLayout(&page);
  layout->addWidget(&list);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  layout->addLayout(buttons);
  return buttons;
}

QPushButton* AddButton(QWidget& parent, QBoxLayout& row, const char* text, const char* objectName,
                       std::function<void()> onClick) {
  auto* button = new QPushButton(QString::fromUtf8(text), &parent);
  button->setObjectName(QString::fromLatin1(objectName));
  // With parent as the context object, the connection ends when parent is destroyed, so the
  // handler may capture it.
  QObject::connect(button, &QPushButton::clicked, &parent, [handler = std::move(onClick)] { handler(); });
  row.addWidget(button);
  return button;
}

QString StateText(int enable) { return enable == 1 ? QStringLiteral("启用") : QStringLiteral("禁用"); }

QString YesNoText(int flag) { return flag == 1 ? QStringLiteral("是") : QStringLiteral("否"); }

}  // namespace kest::gui
