/*
 * Turns ini sections into port objects and matching registration entries. A section must be
 * enabled, have a known type and, for LOCAL, name an installed printer; one that fails is skipped
 * without a warning. The type table links the ini spelling to the kind of object to build and to
 * the type text announced, and the build step reads the keys that kind needs. Values a route
 * cannot take add a warning but the port is still built, so a warned port is registered like the
 * rest.
 */
#include "service/ports/port_sections.h"

#include <array>
#include <memory>

#include "common/ini/ini_file.h"
#include "common/ini/port_section_keys.h"
#include "common/ini/port_section_reader.h"
#include "platform/codepage/codepage.h"
#include "platform/codepage/compare.h"
#include "service/log/service_log.h"

namespace kest::service {

namespace {

using namespace kest::port_section;

enum class SectionType { kUnknown, kLpt, kUsb, kCom, kLocal, kDascom, kBaoBi };

struct TypeName {
  const char16_t* text;
  SectionType type;
  const char* announced;  // the registration's "type", or empty
};

constexpr std::array<TypeName, 6> kTypes{{
    {u"LPT", SectionType::kLpt, "LPT"},
    {u"USB", SectionType::kUsb, "USB"},
    {u"COM", SectionType::kCom, "COM"},
    {u"LOCAL", SectionType::kLocal, "LOCAL"},
    {u"DASCOM", SectionType::kDascom, ""},
    {u"BAOBI", SectionType::kBaoBi, ""},
}};

// Compares row by row, so order counts as well as spelling: a type added or moved in kTypes must
// be added or moved in kServicePortTypes too.
constexpr bool NamesTheServicePortTypes() {
  for (size_t i = 0; i < kTypes.size(); ++i)
    if (std::u16string_view(kTypes[i].text) != kest::port_section::kServicePortTypes[i]) return false;
  return kTypes.size() == kest::port_section::kServicePortTypes.size();
}
static_assert(NamesTheServicePortTypes(), "the GUI lists the ports the service registers from the shared table");

// Case is ignored, so "lpt" finds the LPT row. The pointer refers to the constant table and stays
// valid; null means an unknown type.
const TypeName* FindType(const std::u16string& text) {
  for (const TypeName& entry : kTypes)
    if (kest::codepage::EqualsIgnoringCase(text, entry.text)) return &entry;
  return nullptr;
}

std::unique_ptr<CPrintParams> BuildCom(const std::u16string& section, const PortSectionReader& keys,
                                       std::vector<std::u16string>& warnings) {
  const SerialSettings line = ReadSerialSettings(keys);
  const std::u16string port = u"端口[" + section + u"]: ";
  if (!IsAcceptedBaudRate(line.baudRate))
    warnings.push_back(port + u"波特率" + DecimalText(line.baudRate) + u"无效，打印将失败\r\n");
  if (line.byteSize < 5 || line.byteSize > 8)
    warnings.push_back(port + u"数据位" + DecimalText(line.byteSize) + u"无效\r\n");
  if (line.parity > 4) warnings.push_back(port + u"校验位" + DecimalText(line.parity) + u"无效\r\n");
  // The value is a code, not a count: 1 means one and a half stop bits, 0 and 2 pass without a
  // warning, and 3 or more is reported as invalid.
  if (line.stopBits == 1) warnings.push_back(port + u"不支持1.5位停止位\r\n");
  else if (line.stopBits > 2) warnings.push_back(port + u"停止位" + DecimalText(line.stopBits) + u"无效\r\n");
  return std::make_unique<CParamCOM>(section, keys.Text(kPath), line.baudRate, line.byteSize, line.parity,
                                     line.stopBits);
}

std::unique_ptr<CPrintParams> BuildLocal(const std::u16string& section, const PortSectionReader& keys,
                                         const std::string& storePath) {
  const PrinterSettings printer = ReadPrinterSettings(keys);
  // The section name doubles as the printer name, which is why a LOCAL section has to match an
  // installed printer.
  return std::make_unique<CParamPrinter>(section, printer.initParams, printer.dpi, keys.Int(kRotate), printer.langSet,
                                         printer.autoAdaptive, printer.singleColor, storePath);
}

std::unique_ptr<CPrintParams> BuildPort(SectionType type, const std::u16string& section, const PortSectionReader& keys,
                                        const std::string& storePath, std::vector<std::u16string>& warnings) {
  const std::u16string port = u"端口[" + section + u"]: ";
  switch (type) {
    case SectionType::kLpt:
      return std::make_unique<CParamLPT>(section, keys.Text(kPath));
    case SectionType::kCom:
      return BuildCom(section, keys, warnings);
    case SectionType::kUsb: {
      std::u16string path = keys.Text(kPath);
      if (path.empty()) warnings.push_back(port + u"未设置USB设备路径Path，打印将失败\r\n");
      // The section name is not handed over; the port is still found by it, because the map files
      // the object under the section.
      return std::make_unique<CParamUSB>(std::move(path));
    }
    case SectionType::kLocal:
      return BuildLocal(section, keys, storePath);
    case SectionType::kDascom: {
      DascomSettings dascom = ReadDascomSettings(keys);
      return std::make_unique<CParamDascom>(std::move(dascom.device), std::move(dascom.key), dascom.cpu, dascom.mode,
                                            dascom.keyType);
    }
    case SectionType::kBaoBi: {
      std::u16string printer = keys.Text(kPrinter);
      std::u16string paper = keys.Text(kPaper);
      const int chipClass = keys.Int(kChipClass);
      const int upChannel = keys.Int(kUpChannel);
      return std::make_unique<CParamBaoBi>(std::move(printer), std::move(paper), chipClass, upChannel);
    }
    // No table row carries kUnknown, so a type found by FindType does not lead here; the map would
    // ignore the null.
    case SectionType::kUnknown:
      break;
  }
  return nullptr;
}

}  // namespace

PortSectionsResult ReadPortSections(const std::string& iniPath, const std::set<std::u16string>& installedPrinters,
                                    const std::string& storePath, CPrintParamsMap& ports) {
  PortSectionsResult result;
  CIniFile ini(kest::codepage::Utf8ToUtf16(iniPath).c_str());
  std::vector<std::u16string> sections;
  ini.GetSectionNames(sections);
  for (const std::u16string& section : sections) {
    const PortSectionReader keys(iniPath, section, kIniTextChars);
    // Anything but exactly 1 leaves the section out, before its type is even read.
    if (keys.Int(kEnable) != 1) continue;
    const TypeName* type = FindType(keys.Text(kType));
    if (type == nullptr) continue;
    if (type->type == SectionType::kLocal && installedPrinters.count(section) == 0) continue;
    RegisteredPort entry;
    // DASCOM and BAOBI sections announce an empty type, yet get an entry and a port like the
    // others.
    entry.type = type->announced;
    entry.name = kest::codepage::Utf16ToUtf8(section);
    entry.desc = kest::codepage::Utf16ToUtf8(keys.Text(kName));
    result.registered.push_back(std::move(entry));
    // The map converts the section name to UTF-8 just as entry.name was made, so a name announced
    // in the registration finds its port through FindPortParams.
    ports.RegisterPortParams(section, BuildPort(type->type, section, keys, storePath, result.warnings));
  }
  return result;
}

}  // namespace kest::service
