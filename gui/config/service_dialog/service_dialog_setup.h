#pragma once
// What the service configuration dialog and its pages work with besides the shared file: the
// message boxes, the installed printers, the registry store (service identifier, saved printer
// settings) and where USB printer devices are listed. Tests give their own.

#include <string>

#include "gui/config/printer_catalog.h"
#include "gui/dialog/message_boxes.h"
#include "platform/devices/usb_printers.h"
#include "platform/registry/registry_store.h"

namespace kest::gui {

struct ServiceDialogSetup {
  MessageBoxes* messages = &StandardMessageBoxes();
  PrinterCatalog* printers = &PrintServerCatalog();
  std::string storePath = kest::registry::SystemStorePath();
  kest::devices::DeviceRoots usbRoots;
};

}  // namespace kest::gui
