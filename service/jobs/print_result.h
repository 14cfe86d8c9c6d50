#pragma once
// The outcome of one job and its result message.

#include <json/value.h>

#include <cstdint>
#include <string>

namespace kest::service {

struct PrintResult {
  int32_t ret = 0;
  std::u16string msg;
  Json::Value data;  // per-sheet entries of a label job; null for a file job

  // Styled JSON {"data", "msg", "ret"}, without the terminating NUL.
  std::string ToJson() const;
};

}  // namespace kest::service
