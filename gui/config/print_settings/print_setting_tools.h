#pragma once
// What the print-settings dialog and its pages work with. The defaults are the program's own;
// tests give theirs.

#include <QString>

#include <functional>
#include <string>

#include "common/label_platform/data_service.h"
#include "gui/config/new_section_name.h"
#include "gui/config/printer_catalog.h"
#include "gui/dialog/message_boxes.h"
#include "platform/clock/clock.h"
#include "platform/devices/usb_printers.h"

class QWidget;

namespace kest::gui {

// "文件夹路径选择": the chosen folder, or empty when none was chosen.
using FolderChooser = std::function<QString(QWidget* owner)>;
// The properties of an installed printer, in a window that is not modal.
using PrinterProperties =
    std::function<void(QWidget* owner, const std::u16string& printer, MessageBoxes& messages)>;
// The DASCOM port editor of the print-settings file for a section (empty: a new one); true when
// it ended with OK.
using DascomTargetEditor = std::function<bool(QWidget* owner, const std::u16string& section)>;

QString ChooseFolder(QWidget* owner);
// The options of the printer's print-server queue, saved as the printer's saved settings on OK;
// "打印机属性更改失败！" when the print server does not know the printer.
void ShowPrinterProperties(QWidget* owner, const std::u16string& printer, MessageBoxes& messages);

struct PrintSettingTools {
  MessageBoxes* messages = &StandardMessageBoxes();
  PrinterCatalog* printers = &PrintServerCatalog();
  kest::devices::DeviceRoots usbRoots;
  TimeSource now = kest::clock::CurrentTime;
  std::function<orvane::DataService*()> platformClient = orvane::DataService::Instance;
  FolderChooser chooseFolder = ChooseFolder;
  PrinterProperties showPrinterProperties = ShowPrinterProperties;
  DascomTargetEditor editDascomTarget;  // none: the DASCOM port editor of the print-settings file
};

}  // namespace kest::gui
