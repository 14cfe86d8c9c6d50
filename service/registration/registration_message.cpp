#include "service/registration/registration_message.h"

#include <json/value.h>

#include "common/json/json_bytes.h"
#include "platform/regex/regex_search.h"

namespace kest::service {

namespace {

constexpr char16_t kIpv4Pattern[] =
    u"^((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)$";
constexpr char kUnannouncedMember[] = "\"ipaddr\" : \"0.0.0.0\"";

}  // namespace

std::string AnnouncedAddress(std::u16string_view virtualIp) {
  if (virtualIp.empty()) return kUnannouncedAddress;
  std::vector<kest::regex::Span> matches;
  if (!kest::regex::FindMatches(kIpv4Pattern, virtualIp, true, matches) || matches.empty() ||
      matches[0].position != 0 || matches[0].length != virtualIp.size())
    return kUnannouncedAddress;
  return std::string(virtualIp.begin(), virtualIp.end());  // digits and dots only
}

std::string BuildRegistrationText(const std::string& serviceId, const std::string& serviceName,
                                  const std::string& announcedAddress, const std::vector<RegisteredPort>& ports) {
  Json::Value message(Json::objectValue);
  message["type"] = 200;
  message["id"] = serviceId;
  message["name"] = serviceName;
  message["ipaddr"] = announcedAddress;
  Json::Value printers(Json::arrayValue);
  for (const RegisteredPort& port : ports) {
    Json::Value entry(Json::objectValue);
    if (!port.type.empty()) entry["type"] = port.type;
    entry["name"] = port.name;
    entry["desc"] = port.desc;
    printers.append(entry);
  }
  message["printers"] = printers;
  return orvane::WriteStyledJson(message);
}

std::string RegistrationForConnection(const std::string& registrationText, const std::string& localAddress) {
  const size_t at = registrationText.find(kUnannouncedMember);
  if (at == std::string::npos) return registrationText;
  std::string text = registrationText;
  text.replace(at, sizeof kUnannouncedMember - 1, "\"ipaddr\" : \"" + localAddress + "\"");
  return text;
}

}  // namespace kest::service
