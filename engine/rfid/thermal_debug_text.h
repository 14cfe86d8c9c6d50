#pragma once
// HF RFID requests and replies as the debug output shows them: the tag key masked, and so are the
// sector trailers written to MIFARE tags, which carry the tag's keys.

#include <string>

namespace Json {
class Value;
}  // namespace Json

namespace orvane {

// The request's compact text with the secrets replaced by "******".
std::string MaskedHfRequest(const Json::Value& request);
// The reply text, masked the same way when it is a JSON object that holds a key.
std::string MaskedHfReply(const std::string& reply);

}  // namespace orvane
