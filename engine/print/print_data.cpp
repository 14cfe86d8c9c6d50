#include "engine/print/print_data.h"

#include "common/json/json_bytes.h"

namespace orvane {

bool ParsePrintData(const char* data, int32_t length, Json::Value& out) {
  out = Json::Value();
  if (data == nullptr || length < 1) return true;
  return ParseJsonBytes(data, static_cast<size_t>(length), out);
}

}  // namespace orvane
