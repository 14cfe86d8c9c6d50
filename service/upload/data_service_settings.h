#pragma once
// Where and as whom the service posts sheets to the data service; set at start-up.

#include <cstdint>
#include <string>

namespace kest::service {

struct DataServiceSettings {
  std::string userName = "admin";
  std::string appSecret;  // never logged
  std::string path = "/DataService.ashx";
  std::u16string host;
  uint16_t port = 0;
};

}  // namespace kest::service
