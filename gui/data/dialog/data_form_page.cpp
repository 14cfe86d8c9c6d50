/*
 * Collects the values of one record in a small field list and appends them as a row to the data
 * list. OnInitDialog gives each distinct field name a row in the field list and a column in rows_,
 * in the same order. Add relies on that pairing when it copies values by position.
 */
#include "gui/data/dialog/data_form_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/data/dialog/titled_group.h"
#include "gui/dialog/report_list.h"

namespace kest::gui {
namespace {

// The field list holds the value in column 0 and shows the name, column 1, first.
constexpr int kValueColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kDataColumnWidth = 80;

}  // namespace

CDataFormPage::CDataFormPage(const std::vector<std::u16string>& fieldNames, MessageBoxes& messages, QWidget* parent)
    : QWidget(parent),
      fieldList_(MakeReportList(*this, "fieldList", {{"数值", 100}, {"名称", 100}})),
      rows_(*this, messages) {
  // Only the visual order changes: names appear on the left, while item() still takes 0 for the
  // value and 1 for the name.
  fieldList_->horizontalHeader()->moveSection(kNameColumn, kValueColumn);
  fieldList_->horizontalHeader()->setStretchLastSection(false);
  // Apart from the edit key, editing starts only through OnNMClickFieldList, which opens the
  // editor itself.
  fieldList_->setEditTriggers(QAbstractItemView::EditKeyPressed);
  auto* add = new QPushButton(QStringLiteral("添加"), this);
  add->setObjectName(QStringLiteral("add"));
  auto* reset = new QPushButton(QStringLiteral("重置"), this);
  reset->setObjectName(QStringLiteral("reset"));

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(reset);
  buttons->addStretch(1);
  auto* editing = TitledGroup(this, "数据编辑(单击行可编辑)", fieldList_);
  editing->setFixedWidth(240);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(editing);
  layout->addLayout(buttons);
  layout->addWidget(TitledGroup(this, "数据列表(双击删除一行)", rows_.List()), 1);

  connect(add, &QPushButton::clicked, this, [this] { OnBnClickedAdd(); });
  connect(reset, &QPushButton::clicked, this, [this] { OnBnClickedReset(); });
  connect(fieldList_, &QTableWidget::cellClicked, this, [this](int row, int) { OnNMClickFieldList(row); });
  OnInitDialog(fieldNames);
}

void CDataFormPage::OnInitDialog(const std::vector<std::u16string>& fieldNames) {
  for (const std::u16string& name : fieldNames) {
    // A duplicate gets no field row either; otherwise the later field rows would no longer match
    // the data columns.
    if (!rows_.AddField(name, kDataColumnWidth)) continue;
    const int row = fieldList_->rowCount();
    fieldList_->insertRow(row);
    fieldList_->setItem(row, kValueColumn, new QTableWidgetItem);
    auto* nameItem = new QTableWidgetItem(QString::fromStdU16String(name));
    // Names are fixed, since changing one here would not rename its data column.
    nameItem->setFlags(nameItem->flags() & ~Qt::ItemIsEditable);
    fieldList_->setItem(row, kNameColumn, nameItem);
  }
}

// A click on either column of a row opens its value for editing.
void CDataFormPage::OnNMClickFieldList(int row) {
  if (QTableWidgetItem* value = fieldList_->item(row, kValueColumn)) fieldList_->editItem(value);
}

void CDataFormPage::OnBnClickedAdd() {
  const int row = rows_.AppendNumberedRow();
  for (int field = 0; field < fieldList_->rowCount(); ++field) {
    QTableWidgetItem* value = fieldList_->item(field, kValueColumn);
    // Column 0 is the row number, so field row 0 goes to column 1 and field row 2 to column 3.
    rows_.SetCell(row, field + 1, value->text().toStdU16String());
    // Emptied at once, ready for the next record.
    value->setText(QString());
  }
}

void CDataFormPage::OnBnClickedReset() {
  // Clears only the typed values; rows already added stay. Each field row has a value item from
  // OnInitDialog, so item() is not null here.
  for (int field = 0; field < fieldList_->rowCount(); ++field) fieldList_->item(field, kValueColumn)->setText(QString());
}

}  // namespace kest::gui
