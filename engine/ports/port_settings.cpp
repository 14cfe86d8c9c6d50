/*
 * Turns one section of the print-settings file into a configured port object, and writes a DASCOM
 * section back. CreatePrintParams compares the type text with a fixed set of names and builds the
 * matching class, either directly or through a helper that copies the section's keys into the
 * port's fields. The port is returned unopened and belongs to the caller. Reading and writing
 * share key constants, so a renamed key changes on both sides at once.
 */
#include "engine/ports/port_settings.h"

#include <string>
#include <string_view>

#include "common/ini/port_section_reader.h"
#include "common/text/text_convert.h"
#include "engine/ports/device_ports.h"
#include "engine/ports/image_port.h"
#include "engine/ports/pdf_port.h"
#include "engine/ports/platform_ports.h"
#include "engine/ports/printer_port.h"
#include "engine/ports/rfid_ports.h"
#include "platform/fs/new_file.h"
#include "platform/profile/profile.h"

namespace orvane {
namespace {

using namespace kest::port_section;

std::unique_ptr<PrintParams> MakeCom(const PortSectionReader& keys, const std::u16string& section) {
  auto port = std::make_unique<ParamCOM>();
  // The section's name doubles as the device name, so a section called COM1 opens COM1 and no key
  // repeats the name.
  port->portName = section;
  const SerialSettings line = ReadSerialSettings(keys);
  port->rate = line.baudRate;
  port->byteSize = line.byteSize;
  port->parity = line.parity;
  port->stopBits = line.stopBits;
  return port;
}

std::unique_ptr<PrintParams> MakePrinter(const PortSectionReader& keys, const std::u16string& section) {
  auto port = std::make_unique<ParamPrinter>();
  // As with the COM port, the section is named after the device, here the installed printer.
  port->printerName = section;
  const PrinterSettings printer = ReadPrinterSettings(keys);
  port->langSet = printer.langSet;
  port->autoAdaptive = printer.autoAdaptive;
  port->singleColor = printer.singleColor;
  // The setting initParams becomes loadFlag, which tells the preview window how to load the
  // template; the dpi and margins below serve the same loading.
  port->loadFlag = printer.initParams;
  port->dpi = printer.dpi;
  port->marginLeft = keys.Int(u"MarginLeft");
  port->marginTop = keys.Int(u"MarginTop");
  port->marginRight = keys.Int(u"MarginRight");
  port->marginBottom = keys.Int(u"MarginBottom");
  return port;
}

std::unique_ptr<PrintParams> MakeFile(const PortSectionReader& keys) {
  const int32_t saveType = keys.Int(u"SaveType");
  // SaveType alone decides between the two file ports: 2 gives a ParamImage that saves JPEG, while
  // 0, 4 or any other value outside 1 to 3 gives the PDF port.
  if (saveType >= 1 && saveType <= 3) {
    auto port = std::make_unique<ParamImage>();
    port->folder = keys.Text(kPath);
    port->saveType = saveType;
    port->singleColor = keys.Int(kSingleColor);
    port->backColor = keys.Int(u"BackColor");
    return port;
  }
  auto port = std::make_unique<ParamFile>();
  port->folder = keys.Text(kPath);
  port->singleColor = keys.Int(kSingleColor);
  port->backColor = keys.Int(u"BackColor");
  return port;
}

std::unique_ptr<PrintParams> MakeBaoBi(const PortSectionReader& keys) {
  auto port = std::make_unique<ParamBaoBi>();
  port->printer = keys.Text(kPrinter);
  port->paper = keys.Text(kPaper);
  port->chipClass = keys.Int(kChipClass);
  port->upChannel = keys.Int(kUpChannel.name, kPrintSettingsUpChannel);
  port->autoAdaptive = keys.Int(kAutoAdaptive);
  port->singleColor = keys.Int(kSingleColor);
  return port;
}

std::unique_ptr<PrintParams> MakeDascom(const PortSectionReader& keys) {
  auto port = std::make_unique<ParamDascom>();
  // Not const, so that the device and key strings can be moved into the port.
  DascomSettings dascom = ReadDascomSettings(keys);
  port->device = std::move(dascom.device);
  port->key = std::move(dascom.key);
  // The setting called cpu is the port's move; both default to 25 in their own structs.
  port->move = dascom.cpu;
  port->mode = dascom.mode;
  port->keyType = dascom.keyType;
  port->singleColor = keys.Int(kSingleColor);
  return port;
}

}  // namespace

std::unique_ptr<PrintParams> CreatePrintParams(const std::string& settingsPath, const std::u16string& section) {
  // Only the type is read here; the overload below opens its own reader for the remaining keys.
  return CreatePrintParams(settingsPath, section, PortSectionReader(settingsPath, section, kLongTextChars).Text(kType));
}

std::unique_ptr<PrintParams> CreatePrintParams(const std::string& settingsPath, const std::u16string& section,
                                               const std::u16string& type) {
  const PortSectionReader keys(settingsPath, section, kLongTextChars);
  // The comparisons are exact and case-sensitive, so "lpt" falls through to the null at the end. A
  // new port kind needs a branch here, or its sections yield no port.
  if (type == u"LPT") {
    auto port = std::make_unique<ParamLPT>();
    port->portName = section;
    return port;
  }
  if (type == u"COM") return MakeCom(keys, section);
  if (type == u"NETWORK") {
    auto port = std::make_unique<ParamNetwork>();
    port->address = keys.Text(u"Address");
    port->port = static_cast<uint16_t>(keys.Int(u"Port"));
    return port;
  }
  if (type == u"USB") {
    auto port = std::make_unique<ParamUSB>();
    port->path = keys.Text(kPath);
    return port;
  }
  if (type == u"LOCAL") return MakePrinter(keys, section);
  if (type == u"SERVER") return std::make_unique<ParamServer>();
  if (type == u"SERVICE") {
    auto port = std::make_unique<ParamService>();
    port->serviceId = keys.Text(u"ID");
    port->printerName = keys.Text(kPrinter);
    return port;
  }
  if (type == u"FILE") return MakeFile(keys);
  if (type == u"BAOBI") return MakeBaoBi(keys);
  if (type == u"DASCOM") return MakeDascom(keys);
  return nullptr;
}

bool WriteDascomPortSettings(const std::string& settingsPath, const std::u16string& section,
                             const DascomPortSettings& settings) {
  // Has to come before the first write, since the key must not reach a file that others can read.
  // If the restriction fails, nothing is written.
  if (!kest::fs::MakeOwnerOnly(settingsPath)) return false;
  const auto write = [&](std::u16string_view key, std::u16string_view value) {
    return kest::profile::WriteString(settingsPath, section, key, value);
  };
  const auto number = [](int32_t value) { return Utf8ToWide(std::to_string(value)); };
  // The writes run in this order and stop at the first failure, leaving the keys already written
  // in the file. Mode and key type are reduced to 0 or 1, so a mode of 5 is stored as 1, while cpu
  // and singleColor are stored as given.
  return write(kType, u"DASCOM") && write(kDevice, settings.device) && write(kKey, settings.key) &&
         write(kCpu.name, number(settings.cpu)) && write(kMode.name, number(settings.mode != 0 ? 1 : 0)) &&
         write(kKeyType.name, number(settings.keyType != 0 ? 1 : 0)) &&
         write(kSingleColor.name, number(settings.singleColor));
}

}  // namespace orvane
