#pragma once
// What a file-job command names: the job port, the document's length and signature, the copies and
// the target port.

#include <cstdint>
#include <string>

namespace kest::service {

struct FileJobParams {
  int32_t port = 0;
  int32_t length = 0;
  int32_t copies = 0;
  std::string serverIp;  // UTF-8
  std::string sign;      // hexadecimal MD5 of the document
  std::string printer;   // section name of the target port
};

}  // namespace kest::service
