/*
 * Sends one datagram to the Unix socket named in NOTIFY_SOCKET, with a socket opened and closed
 * for each notice, and reports whether the whole text went out.
 */
#include "platform/servicectl/ready_notice.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace kest::servicectl {

namespace {

bool Notify(std::string_view text) {
  const char* name = std::getenv("NOTIFY_SOCKET");
  if (name == nullptr) return false;
  const std::string_view socketName(name);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // "@name" is a socket of the abstract namespace; anything else must be an absolute path.
  if (socketName.size() < 2 || socketName.size() >= sizeof address.sun_path ||
      (socketName[0] != '/' && socketName[0] != '@'))
    return false;
  std::memcpy(address.sun_path, socketName.data(), socketName.size());
  // An abstract name is marked by a leading zero byte, so "@run" becomes a zero byte followed by
  // "run".
  if (address.sun_path[0] == '@') address.sun_path[0] = '\0';
  // Only the bytes of the name are counted, since trailing zeros would become part of an abstract
  // name: "@run" adds 4 to the offset of sun_path.
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + socketName.size());

  const int socketFd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (socketFd < 0) return false;
  const ssize_t sent = sendto(socketFd, text.data(), text.size(), MSG_NOSIGNAL,
                              reinterpret_cast<const sockaddr*>(&address), length);
  close(socketFd);
  return sent == static_cast<ssize_t>(text.size());
}

}  // namespace

bool NotifyReady() { return Notify("READY=1"); }

}  // namespace kest::servicectl
