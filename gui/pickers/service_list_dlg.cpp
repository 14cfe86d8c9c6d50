/*
 * Shows services as rows under department headings and, on OK, copies out the chosen service with
 * its printers text. FillView gives each row the service's index in lists_.services and OK uses it
 * to look the service up, so that list must not change between the two without a refill.
 */
#include "gui/pickers/service_list_dlg.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>


namespace kest::gui {
namespace {

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace

CServiceListDlg::CServiceListDlg(MessageBoxes& messages, orvane::DataService* client, QWidget* parent)
    : ServiceListPicker(messages, client, OlderShapeDepartment::kFirst, parent) {
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("services"));
  list_->setColumnCount(3);
  list_->setHeaderLabels({QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("IP地址")});
  const int widths[] = {180, 100, 100};
  for (int column = 0; column < 3; ++column) list_->setColumnWidth(column, widths[column]);
  list_->setRootIsDecorated(false);
  // FillView opens each heading, and this keeps the user from closing it and hiding its services.
  list_->setItemsExpandable(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setAllColumnsShowFocus(true);
  list_->setMinimumSize(460, 240);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  AddButtonRow(*layout, false);
}

void CServiceListDlg::FillView() {
  list_->clear();
  for (const orvane::DeptInfo& department : lists_.departments) {
    auto* group = new QTreeWidgetItem(list_, {Q(department.name)});
    // Headings are enabled but not selectable, so the selection read by OK can only hold service
    // rows.
    group->setFlags(Qt::ItemIsEnabled);
    group->setFirstColumnSpanned(true);
    QFont bold = group->font(0);
    bold.setBold(true);
    group->setFont(0, bold);
    for (const orvane::ServiceInfo* service : ServicesOf(lists_, department)) {
      auto* row = new QTreeWidgetItem(group, {Q(service->id), Q(service->name), Q(service->ipaddr)});
      row->setData(0, Qt::UserRole, static_cast<qulonglong>(service - lists_.services.data()));
    }
    group->setExpanded(true);
  }
}

void CServiceListDlg::OnBnClickedOk() {
  QList<QTreeWidgetItem*> rows;
  for (int g = 0; g < list_->topLevelItemCount(); ++g)
    for (int r = 0; r < list_->topLevelItem(g)->childCount(); ++r) rows.push_back(list_->topLevelItem(g)->child(r));
  QList<QTreeWidgetItem*> selected = list_->selectedItems();
  QTreeWidgetItem* row = selected.isEmpty() ? nullptr : selected.front();
  // With nothing selected, a lone service is taken. Rows are counted over all groups without their
  // headings: two departments holding 0 and 1 services give one row, while 1 and 1 give two and
  // lead to the message.
  if (row == nullptr && rows.size() == 1) {
    row = rows.front();
    list_->setCurrentItem(row);
    row->setSelected(true);
  }
  if (row == nullptr) {
    messages_.ShowMessage(this, QStringLiteral("请选中一条记录！"));
    return;
  }
  const QVariant service = row->data(0, Qt::UserRole);
  if (!service.isValid()) return;
  const orvane::ServiceInfo& chosen = lists_.services[service.toULongLong()];
  serviceId_ = chosen.id;
  serviceName_ = chosen.name;
  printers_ = chosen.printers;
  accept();
}

}  // namespace kest::gui
