#pragma once
// The registration message the addressing link sends on every connection: the service
// identifier, its name, the announced address and one entry per accepted port section.

#include <string>
#include <string_view>
#include <vector>

namespace kest::service {

inline constexpr char kUnannouncedAddress[] = "0.0.0.0";

struct RegisteredPort {
  std::string type;  // "LPT", "USB", "COM", "LOCAL", or empty for a type that announces none
  std::string name;  // the section name
  std::string desc;  // the section's `Name`
};

// The VirtualIP setting when it is exactly a dotted IPv4 address, else "0.0.0.0".
std::string AnnouncedAddress(std::u16string_view virtualIp);

// Styled JSON: {"id", "ipaddr", "name", "printers", "type": 200}.
std::string BuildRegistrationText(const std::string& serviceId, const std::string& serviceName,
                                  const std::string& announcedAddress, const std::vector<RegisteredPort>& ports);

// The text as sent on a connection whose local address is localAddress: when the text announces
// "0.0.0.0", that one member carries the local address instead; otherwise the text unchanged.
std::string RegistrationForConnection(const std::string& registrationText, const std::string& localAddress);

}  // namespace kest::service
