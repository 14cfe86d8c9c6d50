#include "gui/config/print_settings/usb_target_wizard.h"

#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/config/editors/editor_support.h"
#include "gui/config/editors/usb_device_table.h"
#include "gui/config/print_settings/print_settings_file.h"
#include "gui/config/section_writer.h"
#include "gui/dialog/dialog_buttons.h"
#include "platform/clock/clock.h"

namespace kest::gui {

CUSBWizard::CUSBWizard(MessageBoxes& messages, QWidget* parent, kest::devices::DeviceRoots roots)
    : SectionEditor(PrintSettingsFile(), u"", messages, parent),
      roots_(std::move(roots)),
      now_(kest::clock::CurrentTime) {
  setWindowTitle(QStringLiteral("设备列表"));
  devices_ = MakeUsbDeviceTable(*this);
  auto* refresh = Named(new QPushButton(QStringLiteral("刷新"), this), "refresh");
  connect(refresh, &QPushButton::clicked, this, [this] { OnBnClickedRefresh(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(devices_);
  auto* refreshRow = new QHBoxLayout;
  refreshRow->addWidget(refresh);
  refreshRow->addStretch(1);
  layout->addLayout(refreshRow);
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
  OnBnClickedRefresh();
}

void CUSBWizard::OnBnClickedRefresh() { ListUsbDevices(*devices_, roots_); }

void CUSBWizard::OnBnClickedOk() {
  std::u16string path;
  if (!SelectedUsbPath(*devices_, path)) {
    messages_.ShowMessage(this, QStringLiteral("请选择一个设备！"));
    return;
  }
  SectionWriter section(file_, NewSectionName(file_, kUsbTarget, now_()));
  section.Text(u"Type", kUsbTarget).Text(u"Name", u"USB 虚拟机打印端口").Text(u"Path", path);
  if (section.ok()) section_ = section.section();
  FinishSave(section.ok());
}

}  // namespace kest::gui
