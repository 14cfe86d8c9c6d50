#pragma once
// "设备列表": picks the USB printer device of a USB port section, or creates a new USB section.

#include <string>

#include "gui/config/new_section_name.h"
#include "gui/config/editors/section_editor.h"
#include "platform/devices/usb_printers.h"

class QTableWidget;

namespace kest::gui {

class TUSBWizard : public SectionEditor {
 public:
  // An empty section name creates a new section on OK. roots: where the USB devices are listed.
  explicit TUSBWizard(std::u16string section, MessageBoxes& messages = StandardMessageBoxes(),
                      QWidget* parent = nullptr, kest::devices::DeviceRoots roots = {});

  // The time a new section is named after (tests fix it).
  void SetTimeSource(TimeSource now) { now_ = std::move(now); }

 private:
  void OnInitDialog();
  // "刷新": lists the USB printers and selects the row of the section's stored path.
  void OnBnClickedRefresh();
  // Writes `Path` of the section, or a whole new USB section.
  void OnBnClickedOk();

  kest::devices::DeviceRoots roots_;
  TimeSource now_;
  QTableWidget* devices_;
};

}  // namespace kest::gui
