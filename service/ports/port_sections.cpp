#include "service/ports/port_sections.h"

#include <array>
#include <memory>

#include "common/ini/ini_file.h"
#include "platform/codepage/codepage.h"
#include "platform/codepage/compare.h"
#include "platform/profile/profile.h"
#include "service/log/service_log.h"

namespace kest::service {

namespace {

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

constexpr std::array<int, 7> kSerialRates{1200, 2400, 4800, 9600, 14400, 19200, 38400};

const TypeName* FindType(const std::u16string& text) {
  for (const TypeName& entry : kTypes)
    if (kest::codepage::EqualsIgnoringCase(text, entry.text)) return &entry;
  return nullptr;
}

class SectionReader {
 public:
  SectionReader(const std::string& iniPath, const std::u16string& section)
      : iniPath_(iniPath), section_(section), ini_(kest::codepage::Utf8ToUtf16(iniPath).c_str()) {}

  int Int(const char16_t* key, int defaultValue) const {
    return kest::profile::ReadInt(iniPath_, section_, key, defaultValue);
  }
  std::u16string Text(const char16_t* key) {
    std::u16string value;
    ini_.ReadString(section_, key, value);
    return value;
  }

 private:
  const std::string& iniPath_;
  const std::u16string& section_;
  CIniFile ini_;
};

std::unique_ptr<CPrintParams> BuildCom(const std::u16string& section, SectionReader& keys,
                                       std::vector<std::u16string>& warnings) {
  const int rate = keys.Int(u"Rate", 9600);
  const auto byteSize = static_cast<uint8_t>(keys.Int(u"ByteSize", 8));
  const auto parity = static_cast<uint8_t>(keys.Int(u"Parity", 0));
  const auto stopBits = static_cast<uint8_t>(keys.Int(u"StopBits", 0));
  const std::u16string port = u"端口[" + section + u"]: ";
  bool rateAccepted = false;
  for (const int accepted : kSerialRates) rateAccepted = rateAccepted || accepted == rate;
  if (!rateAccepted) warnings.push_back(port + u"波特率" + DecimalText(rate) + u"无效，打印将失败\r\n");
  if (byteSize < 5 || byteSize > 8) warnings.push_back(port + u"数据位" + DecimalText(byteSize) + u"无效\r\n");
  if (parity > 4) warnings.push_back(port + u"校验位" + DecimalText(parity) + u"无效\r\n");
  if (stopBits == 1) warnings.push_back(port + u"不支持1.5位停止位\r\n");
  else if (stopBits > 2) warnings.push_back(port + u"停止位" + DecimalText(stopBits) + u"无效\r\n");
  return std::make_unique<CParamCOM>(section, keys.Text(u"Path"), rate, byteSize, parity, stopBits);
}

std::unique_ptr<CPrintParams> BuildLocal(const std::u16string& section, SectionReader& keys,
                                         const std::string& storePath) {
  const int langSet = keys.Int(u"LangSet", 0);
  const int autoAdaptive = keys.Int(u"AutoAdaptive", 0);
  const int singleColor = keys.Int(u"SingleColor", 0);
  const int initParams = keys.Int(u"InitParams", 1);
  const int dpi = keys.Int(u"DpiConvert", 0) != 0 ? keys.Int(u"DpiValue", 0) : 0;
  const int rotate = keys.Int(u"Rotate", 0);
  return std::make_unique<CParamPrinter>(section, initParams, dpi, rotate, langSet, autoAdaptive, singleColor,
                                         storePath);
}

std::unique_ptr<CPrintParams> BuildPort(SectionType type, const std::u16string& section, SectionReader& keys,
                                        const std::string& storePath, std::vector<std::u16string>& warnings) {
  const std::u16string port = u"端口[" + section + u"]: ";
  switch (type) {
    case SectionType::kLpt:
      return std::make_unique<CParamLPT>(section, keys.Text(u"Path"));
    case SectionType::kCom:
      return BuildCom(section, keys, warnings);
    case SectionType::kUsb: {
      std::u16string path = keys.Text(u"Path");
      if (path.empty()) warnings.push_back(port + u"未设置USB设备路径Path，打印将失败\r\n");
      return std::make_unique<CParamUSB>(std::move(path));
    }
    case SectionType::kLocal:
      return BuildLocal(section, keys, storePath);
    case SectionType::kDascom: {
      std::u16string device = keys.Text(u"Device");
      std::u16string key = keys.Text(u"Key");
      const int cpu = keys.Int(u"Cpu", 25);
      const int mode = keys.Int(u"Mode", 0) != 0 ? 1 : 0;
      const int keyType = keys.Int(u"KeyType", 0) != 0 ? 1 : 0;
      return std::make_unique<CParamDascom>(std::move(device), std::move(key), cpu, mode, keyType);
    }
    case SectionType::kBaoBi: {
      std::u16string printer = keys.Text(u"Printer");
      std::u16string paper = keys.Text(u"Paper");
      const int chipClass = keys.Int(u"ChipClass", 0);
      const int upChannel = keys.Int(u"UpChannel", 1);
      return std::make_unique<CParamBaoBi>(std::move(printer), std::move(paper), chipClass, upChannel);
    }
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
    if (kest::profile::ReadInt(iniPath, section, u"Enable", 0) != 1) continue;
    SectionReader keys(iniPath, section);
    const TypeName* type = FindType(keys.Text(u"Type"));
    if (type == nullptr) continue;
    if (type->type == SectionType::kLocal && installedPrinters.count(section) == 0) continue;
    RegisteredPort entry;
    entry.type = type->announced;
    entry.name = kest::codepage::Utf16ToUtf8(section);
    entry.desc = kest::codepage::Utf16ToUtf8(keys.Text(u"Name"));
    result.registered.push_back(std::move(entry));
    ports.RegisterPortParams(section, BuildPort(type->type, section, keys, storePath, result.warnings));
  }
  return result;
}

}  // namespace kest::service
