/*
 * Turns a host into dotted IPv4 text, asking the resolver only when the input is not such an
 * address already. The output is written on success only.
 */
#include "platform/net/host_address.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "platform/net/tcp_client.h"

namespace kest::net {
namespace {

constexpr size_t kMaxHostName = 253;

}  // namespace

bool ResolveIpv4Host(std::string_view host, std::string& address) {
  if (IsIpv4Address(host)) {
    address = host;
    return true;
  }
  // A zero byte would end the C string early and look up a shorter name than the one given.
  if (host.empty() || host.size() > kMaxHostName || host.find('\0') != std::string_view::npos) return false;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(std::string(host).c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return false;
  char dotted[INET_ADDRSTRLEN] = {};
  const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  // Formatted before freeaddrinfo, since ipv4 points into the list being freed.
  const bool ok = found->ai_family == AF_INET && inet_ntop(AF_INET, &ipv4->sin_addr, dotted, sizeof dotted) != nullptr;
  freeaddrinfo(found);
  if (ok) address = dotted;
  return ok;
}

}  // namespace kest::net
