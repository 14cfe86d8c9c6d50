#pragma once
// The values of one run of the service, read once at start-up from the `Server` section of the
// shared ini file and read-only afterwards.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kest::service {

inline constexpr char16_t kServiceName[] = u"KestLanPrintService";
inline constexpr char16_t kServerSection[] = u"Server";
// The program beside the service that reads and renders the PDF documents of file jobs.
inline constexpr char kPdfRendererProgram[] = "KestPdfRenderer";
inline constexpr int kDefaultPdfRenderTimeoutMs = 30000;

// Job threads that run at once (`MaxJobThreads`); further jobs wait their turn, up to
// kMaxWaitingJobs of them.
inline constexpr int kDefaultJobThreads = 16;
inline constexpr int kMaxJobThreads = 256;
inline constexpr size_t kMaxWaitingJobs = 10000;

struct ServiceConfig {
  std::string programFolder;  // UTF-8, no trailing slash
  int logLevel = 5;
  uint16_t dataPort = 19000;
  int linkPort = 19200;
  int defaultInterval = 10;  // ms between the sheets of a label job without "interval"
  std::u16string serviceName;
  std::u16string serverAddress;
  std::u16string serviceId;
  std::u16string virtualIp;
  std::string appSecret;  // signs data-service requests; never logged
  std::string tagAccessPassword;  // RFID lock password of the PPLE and DP printers; never logged
  int maxFileJobBytes = 64 << 20;  // largest document of a file job
  int maxJobThreads = kDefaultJobThreads;  // 1 to kMaxJobThreads
  // How long the PDF renderer may take for the load of a document or the render of one page.
  int pdfRenderTimeoutMs = kDefaultPdfRenderTimeoutMs;
};

enum class ConfigError { kNone, kMissingFile, kNoServiceName, kNoServerAddress };

// Reads the `Server` section of the ini file into config (programFolder is kept).
ConfigError ReadServerSection(const std::string& iniPath, ServiceConfig& config);

// The error-log text of a configuration error, ended by a line break.
std::u16string ConfigErrorText(ConfigError error);

}  // namespace kest::service
