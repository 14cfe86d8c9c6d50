#include "platform/net/host_address.h"

#include <gtest/gtest.h>

namespace kest::net {
namespace {

TEST(HostAddressTest, DottedAddressesStayAndHostNamesAreLookedUp) {
  std::string address = "unchanged";
  ASSERT_TRUE(ResolveIpv4Host("10.1.2.3", address));
  EXPECT_EQ(address, "10.1.2.3");
  ASSERT_TRUE(ResolveIpv4Host("localhost", address));
  EXPECT_EQ(address, "127.0.0.1");

  // The reserved top-level name never resolves; text that is no name is not looked up.
  address = "unchanged";
  for (const std::string& host : {std::string("no-such-host.invalid"), std::string(), std::string(300, 'a'),
                                 std::string("local\0host", 10)})
    EXPECT_FALSE(ResolveIpv4Host(host, address)) << host;
  EXPECT_EQ(address, "unchanged");
}

}  // namespace
}  // namespace kest::net
