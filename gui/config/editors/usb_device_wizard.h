#pragma once
// The frame of the USB device wizards, "设备列表": the table of USB printer devices, "刷新", and
// OK and Cancel.

#include <string>

#include "gui/config/editors/section_editor.h"
#include "gui/config/new_section_name.h"
#include "platform/devices/usb_printers.h"

class QTableWidget;

namespace kest::gui {

class UsbDeviceWizard : public SectionEditor {
 public:
  // The time a new section is named after (tests fix it).
  void SetTimeSource(TimeSource now) { now_ = std::move(now); }

 protected:
  // roots: where the USB devices are listed.
  UsbDeviceWizard(ConfigFile file, std::u16string section, MessageBoxes& messages, QWidget* parent,
                  kest::devices::DeviceRoots roots);

  virtual void OnBnClickedRefresh() = 0;
  virtual void OnBnClickedOk() = 0;

  kest::devices::DeviceRoots roots_;
  TimeSource now_;
  QTableWidget* devices_;
};

}  // namespace kest::gui
