#include "gui/config/editors/usb_wizard.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/devices/device_lists.h"
#include "gui/config/app_ini.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/port_section_defaults.h"
#include "gui/config/section_writer.h"
#include "gui/dialog/dialog_buttons.h"
#include "platform/clock/clock.h"

namespace kest::gui {
namespace {

constexpr int kPathColumn = 2;

}  // namespace

TUSBWizard::TUSBWizard(std::u16string section, MessageBoxes& messages, QWidget* parent,
                       kest::devices::DeviceRoots roots)
    : SectionEditor(std::move(section), messages, parent),
      roots_(std::move(roots)),
      now_(kest::clock::CurrentTime) {
  setWindowTitle(QStringLiteral("设备列表"));
  devices_ = Named(new QTableWidget(0, 3, this), "devices");
  devices_->setSelectionMode(QAbstractItemView::SingleSelection);
  devices_->setSelectionBehavior(QAbstractItemView::SelectRows);
  devices_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  devices_->setShowGrid(true);
  devices_->verticalHeader()->hide();
  devices_->setMinimumSize(400, 180);
  auto* refresh = Named(new QPushButton(QStringLiteral("刷新"), this), "refresh");
  connect(refresh, &QPushButton::clicked, this, [this] { OnBnClickedRefresh(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(devices_);
  auto* refreshRow = new QHBoxLayout;
  refreshRow->addWidget(refresh);
  refreshRow->addStretch(1);
  layout->addLayout(refreshRow);
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
  OnInitDialog();
}

void TUSBWizard::OnInitDialog() {
  devices_->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("描述"), QStringLiteral("路径")});
  const int widths[] = {60, 120, 200};
  for (int column = 0; column < 3; ++column) devices_->setColumnWidth(column, widths[column]);
  devices_->horizontalHeader()->setStretchLastSection(true);
  std::u16string path;
  if (!section_.empty() && AppIniReadString(section_, u"Path", path) > 0)
    AddRow(QStringLiteral("1"), QStringLiteral("USB打印支持"), ToQString(path));
}

void TUSBWizard::AddRow(const QString& number, const QString& description, const QString& path) {
  const int row = devices_->rowCount();
  devices_->insertRow(row);
  devices_->setItem(row, 0, new QTableWidgetItem(number));
  devices_->setItem(row, 1, new QTableWidgetItem(description));
  devices_->setItem(row, kPathColumn, new QTableWidgetItem(path));
}

void TUSBWizard::OnBnClickedRefresh() {
  std::u16string preselection;
  if (!section_.empty()) AppIniReadString(section_, u"Path", preselection);
  devices_->clearSelection();
  devices_->setRowCount(0);
  DeviceEntryList found;
  if (!EnumUsbDevices(found, roots_)) return;
  int selected = -1;
  for (const auto& [path, description] : found) {
    AddRow(QString::number(devices_->rowCount() + 1), ToQString(description), ToQString(path));
    if (!preselection.empty() && path == preselection) selected = devices_->rowCount() - 1;
  }
  if (selected >= 0) devices_->selectRow(selected);
}

void TUSBWizard::OnBnClickedOk() {
  const QList<QTableWidgetItem*> chosen = devices_->selectedItems();
  if (chosen.isEmpty()) {
    messages_.ShowMessage(this, QStringLiteral("请选择一个设备！"));
    return;
  }
  const std::u16string path = ToU16(devices_->item(chosen.front()->row(), kPathColumn)->text());
  if (!section_.empty()) {
    FinishSave(SectionWriter(section_).Text(u"Path", path).ok());
    return;
  }
  SectionWriter section(NewSectionName(u"USB", now_()));
  section.Text(u"Type", u"USB").Int(u"Enable", 0).Text(u"Name", kNoName).Int(u"Port", kUsbPort);
  section.Int(u"Backlog", kDefaultBacklog).Text(u"Path", path);
  FinishSave(section.ok());
}

}  // namespace kest::gui
