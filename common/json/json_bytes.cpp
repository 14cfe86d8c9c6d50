/*
 * Wraps JsonCpp's reader and writers. Parsing turns the reader's exceptions into a false result,
 * and a failed parse always leaves a null value behind.
 */
#include "common/json/json_bytes.h"

#include <json/reader.h>
#include <json/writer.h>

#include <limits>
#include <memory>

namespace orvane {

bool ParseJsonBytes(const char* data, size_t length, Json::Value& out) {
  out = Json::Value();
  if (data == nullptr && length > 0) return false;
  static const char kEmpty = 0;
  // A null pointer with length 0 counts as empty input; the reader still gets a real address to
  // start from.
  if (data == nullptr) data = &kEmpty;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  try {
    // The reader throws when nesting goes past its stack limit.
    if (reader->parse(data, data + length, &out, &errors)) return true;
  } catch (const std::exception&) {
  }
  // The reader may have filled part of out before it failed.
  out = Json::Value();
  return false;
}

bool JsonInt32(const Json::Value& value, int32_t& out) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The stored type is tested because JsonCpp's isInt would also accept a real such as 3.0. out
  // stays unchanged when the result is false.
  if (value.type() == Json::intValue) {
    Json::Int64 v = value.asInt64();
    if (v < std::numeric_limits<int32_t>::min() || v > kMax) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  // An unsigned value needs only the upper bound: 2147483647 passes, 2147483648 does not.
  if (value.type() == Json::uintValue) {
    Json::UInt64 v = value.asUInt64();
    if (v > static_cast<Json::UInt64>(kMax)) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  return false;
}

std::string WriteStyledJson(const Json::Value& value) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  Json::StyledWriter writer;
  return writer.write(value);
#pragma GCC diagnostic pop
}

std::string WriteCompactJson(const Json::Value& value) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  Json::FastWriter writer;
  return writer.write(value);
#pragma GCC diagnostic pop
}

}  // namespace orvane
