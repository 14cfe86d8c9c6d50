/*
 * Builds the two-button row and wires both buttons to the dialog that owns them.
 */
#include "gui/dialog/dialog_buttons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace kest::gui {

QHBoxLayout* AddOkCancelRow(QDialog& dialog, QBoxLayout& layout, std::function<void()> onOk) {
  auto* row = new QHBoxLayout;
  // The stretch takes the spare width and so pushes both buttons to the right.
  row->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("取消"), &dialog);
  cancel->setObjectName(QStringLiteral("cancel"));
  row->addWidget(ok);
  row->addWidget(cancel);
  layout.addLayout(row);
  // onOk must not be empty, since calling an empty std::function throws.
  QObject::connect(ok, &QPushButton::clicked, &dialog, [handler = std::move(onOk)] { handler(); });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  return row;
}

}  // namespace kest::gui
