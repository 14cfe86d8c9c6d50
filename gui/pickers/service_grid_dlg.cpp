/*
 * Shows services in a tree under their departments and the selected service's printers in a table,
 * and hands over both choices on OK. FillView stores in each service's tree item the service's
 * index in lists_.services; selecting the item reads it back and copies it into each printer row,
 * and OK reads it from there. The indexes hold only while lists_.services keeps its contents, so
 * the view must be filled again after that list changes.
 */
#include "gui/pickers/service_grid_dlg.h"

#include <QHBoxLayout>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

#include "gui/dialog/tree_images.h"
#include "gui/pickers/picker_support.h"

namespace kest::gui {
namespace {

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace

CServiceGridDlg::CServiceGridDlg(MessageBoxes& messages, orvane::DataService* client, QWidget* parent)
    : ServiceListPicker(messages, client, OlderShapeDepartment::kAfterServices, parent) {
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("services"));
  tree_->setHeaderHidden(true);
  tree_->setMinimumSize(250, 280);
  printers_ = MakePickerList(*this, "printers", 200, 200);
  printers_->setMinimumSize(420, 280);
  // The handler empties printers_, so the table must exist before the signal is connected.
  connect(tree_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { OnTvnSelchangedTree(item); });
  auto* layout = new QVBoxLayout(this);
  auto* views = new QHBoxLayout;
  views->addWidget(tree_, 2);
  views->addWidget(printers_, 3);
  layout->addLayout(views);
  AddButtonRow(*layout, true);
}

void CServiceGridDlg::FillView() {
  tree_->clear();
  printers_->setRowCount(0);
  const QIcon departmentIcon = TreeIcon(TreeImage::kDepartment);
  const QIcon serviceIcon = TreeIcon(TreeImage::kService);
  for (const orvane::DeptInfo& department : lists_.departments) {
    auto* item = new QTreeWidgetItem(tree_, {Q(department.name)});
    item->setIcon(0, departmentIcon);
    for (const orvane::ServiceInfo* service : ServicesOf(lists_, department)) {
      auto* child = new QTreeWidgetItem(item, {QStringLiteral("%1[%2]").arg(Q(service->name), Q(service->ipaddr))});
      child->setIcon(0, serviceIcon);
      // Pointer subtraction gives the index: a pointer to the third service gives 2. That works
      // because ServicesOf points into lists_.services itself and not into a copy.
      child->setData(0, Qt::UserRole, static_cast<qulonglong>(service - lists_.services.data()));
    }
  }
  if (tree_->topLevelItemCount() > 0) tree_->topLevelItem(0)->setExpanded(true);
}

void CServiceGridDlg::OnTvnSelchangedTree(QTreeWidgetItem* item) {
  printers_->setRowCount(0);
  const QVariant index = item != nullptr ? item->data(0, Qt::UserRole) : QVariant();
  // Null items and departments, which carry no index, end here with an empty table. Testing
  // validity rather than zero keeps index 0, the first service.
  if (!index.isValid()) return;
  const orvane::ServiceInfo& service = lists_.services[index.toULongLong()];
  std::vector<ServicePortInfo> printers;
  if (service.printers.empty() || !ReadServicePrinters(service.printers, printers)) return;
  for (const ServicePortInfo& printer : printers) {
    const int row = printers_->rowCount();
    printers_->insertRow(row);
    auto* name = new QTableWidgetItem(Q(printer.name));
    name->setData(Qt::UserRole, index);
    printers_->setItem(row, 0, name);
    printers_->setItem(row, 1, new QTableWidgetItem(Q(printer.desc)));
  }
}

void CServiceGridDlg::OnBnClickedOk() {
  // A service with exactly one printer needs no click in the table.
  const int row = RowForOk(*printers_);
  if (row < 0) {
    messages_.ShowMessage(this, QStringLiteral("请选中一条记录！"));
    return;
  }
  const QTableWidgetItem* name = printers_->item(row, 0);
  const QVariant service = name->data(Qt::UserRole);
  if (!service.isValid()) return;
  const orvane::ServiceInfo& chosen = lists_.services[service.toULongLong()];
  serviceId_ = chosen.id;
  serviceName_ = chosen.name;
  printerName_ = name->text().toStdU16String();
  accept();
}

}  // namespace kest::gui
