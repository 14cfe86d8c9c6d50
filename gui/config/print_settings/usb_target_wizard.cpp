/*
 * Lists the USB devices found and turns the selected one into a new target section. The base class
 * gets an empty section name, as the real one is made only on OK.
 */
#include "gui/config/print_settings/usb_target_wizard.h"

#include <QTableWidget>

#include "gui/config/editors/usb_device_table.h"
#include "gui/config/print_settings/print_settings_file.h"
#include "gui/config/section_writer.h"

namespace kest::gui {

CUSBWizard::CUSBWizard(MessageBoxes& messages, QWidget* parent, kest::devices::DeviceRoots roots)
    : UsbDeviceWizard(PrintSettingsFile(), u"", messages, parent, std::move(roots)) {
  OnBnClickedRefresh();
}

void CUSBWizard::OnBnClickedRefresh() { ListUsbDevices(*devices_, roots_); }

void CUSBWizard::OnBnClickedOk() {
  std::u16string path;
  // Without a selected device nothing is written and the wizard stays open.
  if (!SelectedUsbPath(*devices_, path)) {
    messages_.ShowMessage(this, QStringLiteral("请选择一个设备！"));
    return;
  }
  SectionWriter section(file_, NewSectionName(file_, kUsbTarget, now_()));
  section.Text(u"Type", kUsbTarget).Text(u"Name", u"USB 虚拟机打印端口").Text(u"Path", path);
  FinishSave(section.ok());
}

}  // namespace kest::gui
