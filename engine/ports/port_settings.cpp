#include "engine/ports/port_settings.h"

#include <string>
#include <string_view>

#include "common/text/text_convert.h"
#include "engine/fileout/image_port.h"
#include "engine/fileout/pdf_port.h"
#include "engine/ports/device_ports.h"
#include "engine/ports/platform_ports.h"
#include "engine/ports/printer_port.h"
#include "engine/ports/rfid_ports.h"
#include "platform/fs/new_file.h"
#include "platform/profile/profile.h"

namespace orvane {
namespace {

// Long enough for any folder or device path.
constexpr size_t kValueChars = 4096;

class SectionReader {
 public:
  SectionReader(const std::string& path, const std::u16string& section) : path_(path), section_(section) {}

  std::u16string Text(std::u16string_view key) const {
    std::u16string value;
    kest::profile::ReadString(path_, section_, key, u"", kValueChars, value);
    return value;
  }
  int32_t Int(std::u16string_view key, int32_t fallback = 0) const {
    return kest::profile::ReadInt(path_, section_, key, fallback);
  }
  // Stored as 0 or 1.
  int32_t Flag(std::u16string_view key) const { return Int(key) != 0 ? 1 : 0; }

 private:
  const std::string& path_;
  const std::u16string& section_;
};

std::unique_ptr<PrintParams> MakeCom(const SectionReader& keys, const std::u16string& section) {
  auto port = std::make_unique<ParamCOM>();
  port->portName = section;
  port->rate = keys.Int(u"Rate", 9600);
  port->byteSize = static_cast<uint8_t>(keys.Int(u"ByteSize", 8));
  port->parity = static_cast<uint8_t>(keys.Int(u"Parity"));
  port->stopBits = static_cast<uint8_t>(keys.Int(u"StopBits"));
  return port;
}

std::unique_ptr<PrintParams> MakePrinter(const SectionReader& keys, const std::u16string& section) {
  auto port = std::make_unique<ParamPrinter>();
  port->printerName = section;
  port->langSet = keys.Int(u"LangSet");
  port->autoAdaptive = keys.Int(u"AutoAdaptive");
  port->singleColor = keys.Int(u"SingleColor");
  port->loadFlag = keys.Int(u"InitParams", 1);
  if (keys.Int(u"DpiConvert") != 0) port->dpi = keys.Int(u"DpiValue");
  port->marginLeft = keys.Int(u"MarginLeft");
  port->marginTop = keys.Int(u"MarginTop");
  port->marginRight = keys.Int(u"MarginRight");
  port->marginBottom = keys.Int(u"MarginBottom");
  return port;
}

std::unique_ptr<PrintParams> MakeFile(const SectionReader& keys) {
  const int32_t saveType = keys.Int(u"SaveType");
  if (saveType >= 1 && saveType <= 3) {
    auto port = std::make_unique<ParamImage>();
    port->folder = keys.Text(u"Path");
    port->saveType = saveType;
    port->singleColor = keys.Int(u"SingleColor");
    port->backColor = keys.Int(u"BackColor");
    return port;
  }
  auto port = std::make_unique<ParamFile>();
  port->folder = keys.Text(u"Path");
  port->singleColor = keys.Int(u"SingleColor");
  port->backColor = keys.Int(u"BackColor");
  return port;
}

std::unique_ptr<PrintParams> MakeBaoBi(const SectionReader& keys) {
  auto port = std::make_unique<ParamBaoBi>();
  port->printer = keys.Text(u"Printer");
  port->paper = keys.Text(u"Paper");
  port->chipClass = keys.Int(u"ChipClass");
  port->upChannel = keys.Int(u"UpChannel");
  port->autoAdaptive = keys.Int(u"AutoAdaptive");
  port->singleColor = keys.Int(u"SingleColor");
  return port;
}

std::unique_ptr<PrintParams> MakeDascom(const SectionReader& keys) {
  auto port = std::make_unique<ParamDascom>();
  port->device = keys.Text(u"Device");
  port->key = keys.Text(u"Key");
  port->move = keys.Int(u"Cpu", 25);
  port->mode = keys.Flag(u"Mode");
  port->keyType = keys.Flag(u"KeyType");
  port->singleColor = keys.Int(u"SingleColor");
  return port;
}

}  // namespace

std::unique_ptr<PrintParams> CreatePrintParams(const std::string& settingsPath, const std::u16string& section) {
  const SectionReader keys(settingsPath, section);
  const std::u16string type = keys.Text(u"Type");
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
    port->path = keys.Text(u"Path");
    return port;
  }
  if (type == u"LOCAL") return MakePrinter(keys, section);
  if (type == u"SERVER") return std::make_unique<ParamServer>();
  if (type == u"SERVICE") {
    auto port = std::make_unique<ParamService>();
    port->serviceId = keys.Text(u"ID");
    port->printerName = keys.Text(u"Printer");
    return port;
  }
  if (type == u"FILE") return MakeFile(keys);
  if (type == u"BAOBI") return MakeBaoBi(keys);
  if (type == u"DASCOM") return MakeDascom(keys);
  return nullptr;
}

bool WriteDascomPortSettings(const std::string& settingsPath, const std::u16string& section,
                             const DascomPortSettings& settings) {
  if (!kest::fs::MakeOwnerOnly(settingsPath)) return false;
  const auto write = [&](std::u16string_view key, std::u16string_view value) {
    return kest::profile::WriteString(settingsPath, section, key, value);
  };
  const auto number = [](int32_t value) { return Utf8ToWide(std::to_string(value)); };
  return write(u"Type", u"DASCOM") && write(u"Device", settings.device) && write(u"Key", settings.key) &&
         write(u"Cpu", number(settings.cpu)) && write(u"Mode", number(settings.mode != 0 ? 1 : 0)) &&
         write(u"KeyType", number(settings.keyType != 0 ? 1 : 0)) &&
         write(u"SingleColor", number(settings.singleColor));
}

}  // namespace orvane
