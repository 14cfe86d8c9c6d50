/*
 * Checks that the readiness notice reaches the socket named by NOTIFY_SOCKET and that nothing is
 * reported as sent without a usable one. A helper binds a datagram socket and sets the variable,
 * the code under test sends, and the helper then reads what arrived. The variable is shared by the
 * whole process, so each test clears it again.
 */
#include "platform/servicectl/ready_notice.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

// A datagram socket bound where the notice goes; "@name" binds in the abstract namespace.
class NoticeSocket {
 public:
  explicit NoticeSocket(const std::string& name) : fd_(socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.data(), name.size());
    if (name[0] == '@') address.sun_path[0] = '\0';
    // The address length covers just the bytes of the name. In the abstract namespace every
    // counted byte belongs to the name, so passing the full structure size would bind a different,
    // zero-padded one.
    bound_ = bind(fd_, reinterpret_cast<sockaddr*>(&address),
                  static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size())) == 0;
    setenv("NOTIFY_SOCKET", name.c_str(), 1);
  }
  ~NoticeSocket() {
    close(fd_);
    unsetenv("NOTIFY_SOCKET");
  }
  bool bound() const { return bound_; }
  std::string Received() const {
    char buffer[256];
    // Does not wait: a notice that was not sent gives an empty string instead of a hanging test.
    const ssize_t n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
  }

 private:
  int fd_;
  bool bound_ = false;
};

TEST(ReadyNoticeTest, TheManagersSocketHearsReadyByPathAndInTheAbstractNamespace) {
  kest::test::TempDir dir;
  // The process id keeps the abstract name apart from other test runs, as no temporary folder
  // separates those.
  for (const std::string& name : {dir.File("notify"), "@kest-notify-" + std::to_string(getpid())}) {
    NoticeSocket manager(name);
    ASSERT_TRUE(manager.bound()) << name;
    EXPECT_TRUE(kest::servicectl::NotifyReady()) << name;
    EXPECT_EQ(manager.Received(), "READY=1") << name;
  }
}

TEST(ReadyNoticeTest, WithoutAManagerNothingIsSent) {
  unsetenv("NOTIFY_SOCKET");
  EXPECT_FALSE(kest::servicectl::NotifyReady());
  setenv("NOTIFY_SOCKET", "relative/socket", 1);
  EXPECT_FALSE(kest::servicectl::NotifyReady());
  unsetenv("NOTIFY_SOCKET");
}

}  // namespace
