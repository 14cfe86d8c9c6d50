#pragma once
// "设备列表" of the print settings: picks a USB printer device and creates a USB target for it.

#include "gui/config/editors/section_editor.h"
#include "gui/config/new_section_name.h"
#include "platform/devices/usb_printers.h"

class QTableWidget;

namespace kest::gui {

class CUSBWizard : public SectionEditor {
 public:
  // roots: where the USB devices are listed.
  explicit CUSBWizard(MessageBoxes& messages = StandardMessageBoxes(), QWidget* parent = nullptr,
                      kest::devices::DeviceRoots roots = {});

  // The time the new section is named after (tests fix it).
  void SetTimeSource(TimeSource now) { now_ = std::move(now); }
  // The section OK created; empty before.
  const std::u16string& CreatedSection() const { return section_; }

 private:
  // Start and "刷新": the USB printers found.
  void OnBnClickedRefresh();
  // Writes a new USB section for the selected device.
  void OnBnClickedOk();

  kest::devices::DeviceRoots roots_;
  TimeSource now_;
  QTableWidget* devices_;
};

}  // namespace kest::gui
