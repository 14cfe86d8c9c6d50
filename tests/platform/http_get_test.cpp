#include "platform/http/http_get.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/http_stand_in.h"

namespace {

using kest::http::Get;
using kest::http::GetRequest;
using kest::test::HttpStandIn;
using kest::test::ScriptedReply;

GetRequest RequestTo(uint16_t port, std::string target) {
  GetRequest request;
  request.host = "127.0.0.1";
  request.port = port;
  request.target = std::move(target);
  request.limits.connectTimeoutMs = 2000;
  request.limits.totalTimeoutMs = 3000;
  return request;
}

// The proxy the environment names is not asked, even for a request it would cover.
class ProxyInTheEnvironment {
 public:
  explicit ProxyInTheEnvironment(uint16_t port) {
    const std::string proxy = "http://127.0.0.1:" + std::to_string(port);
    setenv("http_proxy", proxy.c_str(), 1);
    setenv("HTTP_PROXY", proxy.c_str(), 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
  }
  ~ProxyInTheEnvironment() {
    unsetenv("http_proxy");
    unsetenv("HTTP_PROXY");
  }
};

TEST(HttpGetTest, SendsTheTargetAsGivenStraightToTheHost) {
  HttpStandIn service;
  HttpStandIn proxy;
  ProxyInTheEnvironment environment(proxy.Port());
  service.Enqueue(ScriptedReply::Json("{\"ret\":0}"));
  std::vector<uint8_t> reply{'x'};
  ASSERT_TRUE(Get(RequestTo(service.Port(), "/preview?id=a%20b%26c"), reply));
  EXPECT_EQ(std::string(reply.begin(), reply.end()), "x{\"ret\":0}");
  const auto requests = service.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].head.substr(0, requests[0].head.find("\r\n")), "GET /preview?id=a%20b%26c HTTP/1.1");
  EXPECT_EQ(requests[0].body, "");
  EXPECT_TRUE(proxy.Requests().empty());
}

TEST(HttpGetTest, AnotherStatusNoListenerOrABadTargetFailAndLeaveTheReply) {
  HttpStandIn service;
  service.Enqueue(ScriptedReply::Json("{}", 404));
  std::vector<uint8_t> reply{'k'};
  EXPECT_FALSE(Get(RequestTo(service.Port(), "/preview?id=1"), reply));
  EXPECT_FALSE(Get(RequestTo(kest::test::RefusingLoopbackPort(), "/preview?id=1"), reply));
  EXPECT_FALSE(Get(RequestTo(service.Port(), "/preview?id=a b"), reply));
  EXPECT_EQ(reply, std::vector<uint8_t>{'k'});
  // Only the 404 exchange reached the service: the second call went to another port, and the
  // unescaped space in the third target got it refused before sending.
  EXPECT_EQ(service.Requests().size(), 1u);
}

}  // namespace
