/*
 * Fills a ServiceConfig from one ini section and turns the outcome into log text. Numbers are read
 * first, with a default for each and limits on some, then the strings; the required ones are
 * checked last.
 */
#include "service/config/service_config.h"

#include <algorithm>

#include "common/ini/ini_file.h"
#include "platform/codepage/codepage.h"
#include "platform/fs/new_file.h"
#include "platform/profile/profile.h"

namespace kest::service {

// A missing file returns before config is touched. The later errors leave the values already read
// in place, and a missing service name is reported ahead of a missing address.
ConfigError ReadServerSection(const std::string& iniPath, ServiceConfig& config) {
  if (!kest::fs::IsNonDirectory(iniPath)) return ConfigError::kMissingFile;
  config.logLevel = kest::profile::ReadInt(iniPath, kServerSection, u"LogLevel", 5);
  config.dataPort = static_cast<uint16_t>(kest::profile::ReadInt(iniPath, kServerSection, u"DataPort", 19000));
  config.linkPort = kest::profile::ReadInt(iniPath, kServerSection, u"SockPort", 19200);
  config.defaultInterval = kest::profile::ReadInt(iniPath, kServerSection, u"Interval", 10);
  // The default is 64 * 1024 * 1024 = 67108864 bytes.
  config.maxFileJobBytes = kest::profile::ReadInt(iniPath, kServerSection, u"MaxFileLength", 64 << 20);
  const int jobThreads = kest::profile::ReadInt(iniPath, kServerSection, u"MaxJobThreads", kDefaultJobThreads);
  // Values below 1 fall back to the default rather than to 1, and large ones are capped: 0 gives
  // 16, 40 stays 40 and 1000 gives 256.
  config.maxJobThreads = jobThreads < 1 ? kDefaultJobThreads : std::min(jobThreads, kMaxJobThreads);
  config.pdfRenderTimeoutMs =
      kest::profile::ReadInt(iniPath, kServerSection, u"PdfRenderTimeout", kDefaultPdfRenderTimeoutMs);
  // Zero or a negative timeout becomes the default of 30000 ms.
  if (config.pdfRenderTimeoutMs < 1) config.pdfRenderTimeoutMs = kDefaultPdfRenderTimeoutMs;

  CIniFile ini(kest::codepage::Utf8ToUtf16(iniPath).c_str());
  ini.ReadString(kServerSection, u"ServiceName", config.serviceName);
  ini.ReadString(kServerSection, u"IPAddr", config.serverAddress);
  ini.ReadString(kServerSection, u"VirtualIP", config.virtualIp);
  std::u16string secret;
  ini.ReadString(kServerSection, u"AppSecret", secret);
  config.appSecret = kest::codepage::Utf16ToUtf8(secret);
  std::u16string tagPassword;
  ini.ReadString(kServerSection, u"TagAccessPassword", tagPassword);
  config.tagAccessPassword = kest::codepage::Utf16ToUtf8(tagPassword);

  if (config.serviceName.empty()) return ConfigError::kNoServiceName;
  if (config.serverAddress.empty()) return ConfigError::kNoServerAddress;
  return ConfigError::kNone;
}

// kNone gives an empty text.
std::u16string ConfigErrorText(ConfigError error) {
  switch (error) {
    case ConfigError::kMissingFile:
      return u"错误: 配置文件不存在\r\n";
    case ConfigError::kNoServiceName:
      return u"错误: 本地服务名称不能为空\r\n";
    case ConfigError::kNoServerAddress:
      return u"错误: 标签服务IP地址不能为空\r\n";
    case ConfigError::kNone:
      break;
  }
  return {};
}

}  // namespace kest::service
