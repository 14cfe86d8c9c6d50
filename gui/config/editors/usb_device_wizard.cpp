/*
 * Builds the window common to the USB wizards and routes its two actions to handlers the derived
 * class supplies. The table starts empty, so showing a stored device at opening is left to the
 * derived constructor.
 */
#include "gui/config/editors/usb_device_wizard.h"

#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/config/editors/editor_support.h"
#include "gui/config/editors/usb_device_table.h"
#include "gui/dialog/dialog_buttons.h"
#include "platform/clock/clock.h"

namespace kest::gui {

UsbDeviceWizard::UsbDeviceWizard(ConfigFile file, std::u16string section, MessageBoxes& messages, QWidget* parent,
                                 kest::devices::DeviceRoots roots)
    : SectionEditor(std::move(file), std::move(section), messages, parent),
      roots_(std::move(roots)),
      now_(kest::clock::CurrentTime) {
  setWindowTitle(QStringLiteral("设备列表"));
  devices_ = MakeUsbDeviceTable(*this);
  auto* refresh = Named(new QPushButton(QStringLiteral("刷新"), this), "refresh");
  // The lambda puts the virtual call off until the click, when the derived object is complete.
  // Calling the handler directly in this constructor would reach a pure virtual function.
  connect(refresh, &QPushButton::clicked, this, [this] { OnBnClickedRefresh(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(devices_);
  auto* refreshRow = new QHBoxLayout;
  refreshRow->addWidget(refresh);
  refreshRow->addStretch(1);
  layout->addLayout(refreshRow);
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
}

}  // namespace kest::gui
