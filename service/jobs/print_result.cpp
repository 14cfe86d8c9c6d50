/*
 * Serializes a job's outcome; the UTF-16 message becomes UTF-8 here, and the sender adds the
 * closing NUL.
 */
#include "service/jobs/print_result.h"

#include "common/json/json_bytes.h"
#include "platform/codepage/codepage.h"

namespace kest::service {

std::string PrintResult::ToJson() const {
  Json::Value root(Json::objectValue);
  root["ret"] = ret;
  root["msg"] = kest::codepage::Utf16ToUtf8(msg);
  root["data"] = data;
  return orvane::WriteStyledJson(root);
}

}  // namespace kest::service
