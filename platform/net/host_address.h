#pragma once
// The IPv4 address of a server named by a dotted address or a host name.

#include <string>
#include <string_view>

namespace kest::net {

// A dotted IPv4 address is given back as it is; a host name is looked up (hosts file, then name
// service) and its first IPv4 address given in dotted form. False when the name has none.
bool ResolveIpv4Host(std::string_view host, std::string& address);

}  // namespace kest::net
