#pragma once
// "设备列表" of the print settings: picks a USB printer device and creates a USB target for it.

#include <string>

#include "gui/config/editors/usb_device_wizard.h"

namespace kest::gui {

class CUSBWizard : public UsbDeviceWizard {
 public:
  // roots: where the USB devices are listed.
  explicit CUSBWizard(MessageBoxes& messages = StandardMessageBoxes(), QWidget* parent = nullptr,
                      kest::devices::DeviceRoots roots = {});

 private:
  // Start and "刷新": the USB printers found.
  void OnBnClickedRefresh() override;
  // Writes a new USB section for the selected device.
  void OnBnClickedOk() override;
};

}  // namespace kest::gui
