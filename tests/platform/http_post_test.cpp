#include "platform/http/http_post.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/http_stand_in.h"

namespace {

using kest::http::Post;
using kest::http::PostRequest;
using kest::test::HttpStandIn;
using kest::test::ScriptedReply;

// The body is not copied: it must outlive the request.
PostRequest RequestTo(uint16_t port, const std::string& body) {
  PostRequest request;
  request.host = "127.0.0.1";
  request.port = port;
  request.target = "/Service.ashx?method=Test&x=1";
  request.headerLine = "Content-Type: application/x-www-form-urlencoded";
  request.body = reinterpret_cast<const uint8_t*>(body.data());
  request.bodyLength = body.size();
  request.limits.connectTimeoutMs = 2000;
  request.limits.totalTimeoutMs = 3000;
  return request;
}

// RequestTo stores only a pointer into the body, so these shared bodies live at namespace scope
// and outlast every request that uses them.
const std::string kSmallBody = "a=1";
const std::string kEmptyBody;

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(HttpPostTest, SendsExactlyTheRequestLineAndFourHeaders) {
  HttpStandIn platform;
  ASSERT_NE(platform.Port(), 0);
  platform.Enqueue(ScriptedReply::Json("{\"ret\":0}"));
  const std::string body = "FOwner=a%20b";
  std::vector<uint8_t> reply{'x'};
  std::string contentType = "stale";
  ASSERT_EQ(Post(RequestTo(platform.Port(), body), reply, &contentType), 0);
  EXPECT_EQ(Text(reply), "x{\"ret\":0}");
  EXPECT_EQ(contentType, "application/json");

  const auto requests = platform.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // The whole head is compared, so one more header, another order or another spelling fails the
  // test. The length 12 counts the body as sent: "FOwner=" is 7 bytes and "a%20b" is 5, because
  // the escape is not decoded.
  EXPECT_EQ(requests[0].head, "POST /Service.ashx?method=Test&x=1 HTTP/1.1\r\n"
                              "Host: 127.0.0.1:" + std::to_string(platform.Port()) + "\r\n"
                              "User-Agent: User-Agent\r\n"
                              "Content-Type: application/x-www-form-urlencoded\r\n"
                              "Content-Length: 12");
  EXPECT_EQ(requests[0].body, body);
}

TEST(HttpPostTest, EmptyBodyIsSentWithLengthZero) {
  HttpStandIn platform;
  platform.Enqueue(ScriptedReply::Json(""));
  std::vector<uint8_t> reply;
  ASSERT_EQ(Post(RequestTo(platform.Port(), kEmptyBody), reply), 0);
  EXPECT_TRUE(reply.empty());
  const auto requests = platform.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("Content-Length"), "0");
  EXPECT_EQ(requests[0].body, "");
}

TEST(HttpPostTest, LargeBodyIsSentWithoutWaitingForContinue) {
  HttpStandIn platform;
  platform.Enqueue(ScriptedReply::Json("{}"));
  // 3 << 20 is 3145728 bytes. HTTP clients may announce a body of this size with "Expect:
  // 100-continue" and pause for the server's go-ahead, which would delay the post.
  const std::string body(3 << 20, 'b');
  std::vector<uint8_t> reply;
  ASSERT_EQ(Post(RequestTo(platform.Port(), body), reply), 0);
  const auto requests = platform.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(requests[0].HasHeader("Expect"));
  EXPECT_EQ(requests[0].Header("Content-Length"), std::to_string(body.size()));
  EXPECT_EQ(requests[0].body, body);
}

TEST(HttpPostTest, LargeBinaryReplyArrivesWholeAndInOrder) {
  HttpStandIn platform;
  std::string big;
  // 7 and 256 share no factor, so the bytes 0, 7, 14 and so on run through all 256 values before
  // repeating. Zero bytes, line ends and high bytes all occur, and a lost or swapped block shows
  // in the comparison.
  for (int i = 0; i < 100000; ++i) big.push_back(static_cast<char>((i * 7) & 0xFF));
  platform.Enqueue(ScriptedReply::Bytes(big, "image/png"));
  std::vector<uint8_t> reply;
  std::string contentType;
  ASSERT_EQ(Post(RequestTo(platform.Port(), kSmallBody), reply, &contentType), 0);
  EXPECT_EQ(Text(reply), big);
  EXPECT_EQ(contentType, "image/png");
}

TEST(HttpPostTest, FailuresMapToTheirCodesAndLeaveTheReply) {
  struct Case {
    const char* what;
    ScriptedReply reply;
    int code;
  };
  ScriptedReply redirect = ScriptedReply::Json("moved", 302);
  // The Location header makes this a redirect that could be followed. A client that did so would
  // send a second request and break the count of one checked below.
  redirect.headers.emplace_back("Location", "/elsewhere");
  std::vector<Case> cases = {
      {"not found", ScriptedReply::Json("{\"ret\":0}", 404), kest::http::kPostStatusFailed},
      {"server error", ScriptedReply::Json("", 500), kest::http::kPostStatusFailed},
      {"redirect is not followed", redirect, kest::http::kPostStatusFailed},
      {"closed without reply", ScriptedReply::Failure(ScriptedReply::Kind::kCloseAtOnce),
       kest::http::kPostTransferFailed},
      {"body cut short", ScriptedReply::Failure(ScriptedReply::Kind::kCutBody), kest::http::kPostTransferFailed},
  };
  for (auto& c : cases) {
    // Each case gets its own server, so the request count belongs to that case alone.
    HttpStandIn platform;
    platform.Enqueue(c.reply);
    std::vector<uint8_t> reply{'k'};
    EXPECT_EQ(Post(RequestTo(platform.Port(), kSmallBody), reply), c.code) << c.what;
    EXPECT_EQ(Text(reply), "k") << c.what;
    EXPECT_EQ(platform.Requests().size(), 1u) << c.what;
  }
}

TEST(HttpPostTest, StalledPeerEndsAtTheTotalTimeLimit) {
  HttpStandIn platform;
  platform.Enqueue(ScriptedReply::Failure(ScriptedReply::Kind::kStall));
  PostRequest request = RequestTo(platform.Port(), kSmallBody);
  // The 3000 ms that RequestTo sets would overrun the two-second bound below, so the test passes
  // only if this shorter limit is the one applied.
  request.limits.totalTimeoutMs = 200;
  std::vector<uint8_t> reply;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Post(request, reply), kest::http::kPostTransferFailed);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(HttpPostTest, ReplyAboveTheLimitFails) {
  HttpStandIn platform;
  platform.Enqueue(ScriptedReply::Bytes(std::string(5000, 'z'), "application/octet-stream"));
  PostRequest request = RequestTo(platform.Port(), kSmallBody);
  // The reply has 5000 bytes, 904 more than allowed. It counts as a failed transfer, and not even
  // the part that would fit reaches the caller.
  request.limits.maxReplyBytes = 4096;
  std::vector<uint8_t> reply;
  EXPECT_EQ(Post(request, reply), kest::http::kPostTransferFailed);
  EXPECT_TRUE(reply.empty());
}

TEST(HttpPostTest, RefusedConnectionIsAConnectFailure) {
  std::vector<uint8_t> reply;
  EXPECT_EQ(Post(RequestTo(kest::test::RefusingLoopbackPort(), kSmallBody), reply), kest::http::kPostConnectFailed);
}

TEST(HttpPostTest, MalformedRequestPartsAreRefusedBeforeSending) {
  HttpStandIn platform;
  std::vector<uint8_t> reply;
  PostRequest request = RequestTo(platform.Port(), kSmallBody);
  request.host = "127.0.0.1/evil?";
  EXPECT_EQ(Post(request, reply), kest::http::kPostConnectFailed);
  // The request is rebuilt before each change, so that just one part is malformed at a time and
  // the code returned can be tied to it.
  request = RequestTo(platform.Port(), kSmallBody);
  request.target = "/a b";
  EXPECT_EQ(Post(request, reply), kest::http::kPostRequestFailed);
  request = RequestTo(platform.Port(), kSmallBody);
  // A line break inside the header line would end it and start a second header, so the whole
  // request is refused.
  request.headerLine = "Content-Type: text/plain\r\nX-Injected: 1";
  EXPECT_EQ(Post(request, reply), kest::http::kPostHeaderFailed);
  EXPECT_TRUE(platform.Requests().empty());
}

}  // namespace
