/*
 * Edits the device path of a USB section, or creates a section when the name is empty. At opening
 * it shows just the stored path, without searching for devices; a refresh replaces that row with
 * the devices found. OK takes the path from the selected row, writes it through SectionWriter and
 * passes the outcome to FinishSave.
 */
#include "gui/config/editors/usb_wizard.h"

#include <QTableWidget>

#include "common/ini/port_section_keys.h"
#include "gui/config/app_ini.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/editors/usb_device_table.h"
#include "gui/config/port_section_defaults.h"
#include "gui/config/section_writer.h"

namespace kest::gui {

TUSBWizard::TUSBWizard(std::u16string section, MessageBoxes& messages, QWidget* parent,
                       kest::devices::DeviceRoots roots)
    : UsbDeviceWizard(SharedConfigFile(), std::move(section), messages, parent, std::move(roots)) {
  OnInitDialog();
}

void TUSBWizard::OnInitDialog() {
  std::u16string path;
  if (!section_.empty() && file_.ReadString(section_, port_section::kPath, path) > 0)
    AddUsbDeviceRow(*devices_, QStringLiteral("1"), QStringLiteral("USB打印支持"), ToQString(path));
}

void TUSBWizard::OnBnClickedRefresh() {
  std::u16string preselection;
  if (!section_.empty()) file_.ReadString(section_, port_section::kPath, preselection);
  const DeviceEntryList found = ListUsbDevices(*devices_, roots_);
  if (preselection.empty()) return;
  for (size_t row = 0; row < found.size(); ++row) {
    // Row and list position agree here because ListUsbDevices emptied the table before filling it
    // in the same order. A stored path that matches no device leaves nothing selected.
    if (found[row].first == preselection) {
      devices_->selectRow(static_cast<int>(row));
      return;
    }
  }
}

void TUSBWizard::OnBnClickedOk() {
  std::u16string path;
  if (!SelectedUsbPath(*devices_, path)) {
    messages_.ShowMessage(this, QStringLiteral("请选择一个设备！"));
    return;
  }
  // An existing section gets a new path and keeps its other keys.
  if (!section_.empty()) {
    FinishSave(SectionWriter(file_, section_).Text(u"Path", path).ok());
    return;
  }
  // The name is chosen to be free in this file, so these keys cannot mix with another section's.
  // The new port starts disabled.
  SectionWriter section(file_, NewSectionName(file_, u"USB", now_()));
  section.Text(u"Type", u"USB").Int(u"Enable", 0).Text(u"Name", kNoName).Int(u"Port", kUsbPort);
  section.Int(u"Backlog", kDefaultBacklog).Text(u"Path", path);
  FinishSave(section.ok());
}

}  // namespace kest::gui
