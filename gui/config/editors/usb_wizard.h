#pragma once
// "设备列表": picks the USB printer device of a USB port section, or creates a new USB section.

#include <string>

#include "gui/config/editors/usb_device_wizard.h"

namespace kest::gui {

class TUSBWizard : public UsbDeviceWizard {
 public:
  // An empty section name creates a new section on OK. roots: where the USB devices are listed.
  explicit TUSBWizard(std::u16string section, MessageBoxes& messages = StandardMessageBoxes(),
                      QWidget* parent = nullptr, kest::devices::DeviceRoots roots = {});

 private:
  void OnInitDialog();
  // "刷新": lists the USB printers and selects the row of the section's stored path.
  void OnBnClickedRefresh() override;
  // Writes `Path` of the section, or a whole new USB section.
  void OnBnClickedOk() override;
};

}  // namespace kest::gui
