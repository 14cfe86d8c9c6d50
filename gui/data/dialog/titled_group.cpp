/*
 * Wraps a widget in a new group box with a UTF-8 title; the box's layout makes the content its
 * child.
 */
#include "gui/data/dialog/titled_group.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace kest::gui {

QGroupBox* TitledGroup(QWidget* parent, const char* title, QWidget* content) {
  auto* group = new QGroupBox(QString::fromUtf8(title), parent);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(content);
  return group;
}

}  // namespace kest::gui
