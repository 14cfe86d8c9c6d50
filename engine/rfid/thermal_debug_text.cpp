/*
 * Builds the debug form of reader requests and replies. Masking works on a copy, so the request
 * that goes to the reader keeps its real values.
 */
#include "engine/rfid/thermal_debug_text.h"

#include <json/value.h>

#include <cstdlib>

#include "common/json/json_bytes.h"

namespace orvane {

std::string MaskedHfRequest(const Json::Value& request) {
  // Block 7 counts as a trailer, 7 % 4 being 3; the string test comes first because atoi needs the
  // address as text.
  const bool trailer = request["func"] == "HF_rfid4443A_Write_Blocks" && request["BlockAddr"].isString() &&
                       std::atoi(request["BlockAddr"].asString().c_str()) % 4 == 3;
  if (!request.isMember("Key") && !trailer) return WriteCompactJson(request);
  Json::Value copy = request;
  if (copy.isMember("Key")) copy["Key"] = "******";
  if (trailer) copy["BlockData"] = "******";
  return WriteCompactJson(copy);
}

std::string MaskedHfReply(const std::string& reply) {
  Json::Value parsed;
  if (ParseJsonBytes(reply.data(), reply.size(), parsed) && parsed.isObject() && parsed.isMember("Key"))
    return MaskedHfRequest(parsed);
  return reply;
}

}  // namespace orvane
