/*
 * Selects entries in the port editors' lists and lays widgets out in rows.
 */
#include "gui/config/editors/editor_support.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace kest::gui {

void SelectByPrefix(QComboBox& list, const QString& prefix) {
  for (int i = 0; i < list.count(); ++i) {
    if (list.itemText(i).startsWith(prefix, Qt::CaseInsensitive)) {
      list.setCurrentIndex(i);
      return;
    }
  }
}

void SelectExact(QComboBox& list, const QString& text) {
  const int index = list.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) list.setCurrentIndex(index);
}

void SelectIndex(QComboBox& list, int index) { list.setCurrentIndex(index >= 0 && index < list.count() ? index : -1); }

// Adding a widget to the layout makes row its parent, so callers may create radio buttons without
// one. That shared parent is also what makes them one exclusive group.
QWidget* MakeRow(QWidget& parent, std::initializer_list<QWidget*> widgets) {
  auto* row = new QWidget(&parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* widget : widgets) layout->addWidget(widget);
  // Takes up the spare width, so the widgets stay together at the start of the row.
  layout->addStretch(1);
  return row;
}

}  // namespace kest::gui
