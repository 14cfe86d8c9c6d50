/*
 * Checks a TCP client with time limits against small listeners on the loopback address. Each
 * listener runs a handler that plays one kind of peer: one that echoes slowly, stays silent,
 * closes early or does not accept at all. The tests compare the result code, the number of bytes
 * received and, where waiting matters, the time taken. Calls on a client without a connection must
 * fail instead of waiting.
 */
#include "platform/net/tcp_client.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/http_stand_in.h"
#include "tests/support/loopback_listener.h"

namespace kest::net {
namespace {

using test::LoopbackListener;
using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time cannot disturb the limits checked below.
long ElapsedMs(Clock::time_point since) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

TEST(TcpClientTest, AcceptsOnlyDottedIpv4Addresses) {
  struct Case {
    const char* address;
    bool valid;
  };
  for (const Case& c : {Case{"127.0.0.1", true}, Case{"0.0.0.0", true}, Case{"255.255.255.255", true},
                        Case{"localhost", false}, Case{"127.0.0.1:80", false}, Case{"127.1", false},
                        Case{"256.0.0.1", false}, Case{"", false}, Case{" 127.0.0.1", false},
                        Case{"::1", false}, Case{"1.2.3.4.5", false}})
    EXPECT_EQ(IsIpv4Address(c.address), c.valid) << c.address;

  TcpClient client;
  EXPECT_EQ(client.Connect("printer.local", 9100, 1000), NetResult::kBadAddress);
  // Kept in 16 bits, 65536 would become port 0 and -1 would become 65535, so the range has to be
  // checked before the port is narrowed.
  EXPECT_EQ(client.Connect("127.0.0.1", 65536, 1000), NetResult::kBadAddress);
  EXPECT_EQ(client.Connect("127.0.0.1", -1, 1000), NetResult::kBadAddress);
  EXPECT_FALSE(client.IsOpen());
}

TEST(TcpClientTest, RefusedConnectFailsAtOnce) {
  TcpClient client;
  const auto start = Clock::now();
  EXPECT_EQ(client.Connect("127.0.0.1", test::RefusingLoopbackPort(), 5000), NetResult::kConnectFailed);
  // Well below the limit of 5000 ms, which shows that a refusal is reported at once and not waited
  // out.
  EXPECT_LT(ElapsedMs(start), 2000);
  EXPECT_FALSE(client.IsOpen());
}

TEST(TcpClientTest, ConnectToAFullListenQueueTimesOut) {
  // A listener that never accepts, with its queue filled, leaves further handshakes unanswered.
  LoopbackListener listener([](int, const std::atomic<bool>&) {}, 0, false);
  ASSERT_NE(listener.Port(), 0);
  // The fillers stay alive until the end of the test, because closing them could free places in
  // the queue. Which of them connect does not matter, so their results are ignored.
  std::vector<TcpClient> fillers(4);
  for (TcpClient& filler : fillers) (void)filler.Connect("127.0.0.1", listener.Port(), 200);
  TcpClient client;
  const auto start = Clock::now();
  EXPECT_EQ(client.Connect("127.0.0.1", listener.Port(), 300), NetResult::kTimedOut);
  // The lower bound is a little under the 300 ms asked for, to allow for rounding; the upper one
  // leaves room for a busy machine.
  EXPECT_GE(ElapsedMs(start), 250);
  EXPECT_LT(ElapsedMs(start), 3000);
}

TEST(TcpClientTest, SendsAndReceivesLargeDataWhole) {
  std::string echoed;
  const std::string payload = [] {
    std::string bytes(4 << 20, '\0');
    // Gives 0, 131, 11 (262 - 251) and so on, repeating every 251 bytes. That period does not
    // divide the usual block sizes, so a lost or repeated block changes the data.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
    return bytes;
  }();
  LoopbackListener listener([&](int fd, const std::atomic<bool>& stop) {
    std::string got;
    // Answers after the whole payload has arrived, so a reply also proves that nothing of the 4
    // MiB was lost.
    if (test::ReadExact(fd, payload.size(), got, stop)) {
      // Answer in small pieces with pauses, as a slow peer does.
      for (size_t at = 0; at < 12; at += 4) {
        test::WriteAll(fd, got.substr(at, 4));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
      }
    }
  });
  TcpClient client;
  ASSERT_EQ(client.Connect("127.0.0.1", listener.Port(), 2000), NetResult::kOk);
  std::string local;
  uint16_t localPort = 0;
  ASSERT_TRUE(client.LocalAddress(local, localPort));
  EXPECT_EQ(local, "127.0.0.1");
  EXPECT_NE(localPort, 0);
  ASSERT_EQ(client.SendAll(payload.data(), payload.size(), 10000), NetResult::kOk);
  char reply[12] = {};
  size_t received = 0;
  // The 12 bytes come in three pieces of 4 with pauses between them, so one successful call has to
  // gather several reads.
  ASSERT_EQ(client.ReceiveExact(reply, sizeof reply, received, 5000), NetResult::kOk);
  EXPECT_EQ(received, sizeof reply);
  EXPECT_EQ(std::string(reply, sizeof reply), payload.substr(0, 12));
}

TEST(TcpClientTest, SilentPeerTimesOutAndClosingPeerIsReported) {
  LoopbackListener silent([](int fd, const std::atomic<bool>& stop) { test::WaitForPeerClose(fd, stop); });
  TcpClient client;
  ASSERT_EQ(client.Connect("127.0.0.1", silent.Port(), 2000), NetResult::kOk);
  char buffer[8];
  // Starts at a value that cannot be right, to show that a timeout sets the count to 0.
  size_t received = 99;
  const auto start = Clock::now();
  EXPECT_EQ(client.ReceiveSome(buffer, sizeof buffer, received, 200), NetResult::kTimedOut);
  EXPECT_EQ(received, 0u);
  EXPECT_GE(ElapsedMs(start), 150);
  EXPECT_LT(ElapsedMs(start), 3000);

  LoopbackListener closing([](int fd, const std::atomic<bool>&) { test::WriteAll(fd, "abc"); });
  // The client still holds the connection to the silent peer; connecting again replaces it.
  ASSERT_EQ(client.Connect("127.0.0.1", closing.Port(), 2000), NetResult::kOk);
  EXPECT_EQ(client.ReceiveExact(buffer, sizeof buffer, received, 5000), NetResult::kPeerClosed);
  // Three of the eight bytes came before the close, and the count reports them although the call
  // fails.
  EXPECT_EQ(received, 3u);
}

TEST(TcpClientTest, SendingToAPeerThatWentAwayFailsWithoutASignal) {
  LoopbackListener listener([](int, const std::atomic<bool>&) {});  // closes at once
  TcpClient client;
  ASSERT_EQ(client.Connect("127.0.0.1", listener.Port(), 2000), NetResult::kOk);
  ASSERT_TRUE(listener.WaitForHandled(1));
  const std::string chunk(64 << 10, 'x');
  NetResult result = NetResult::kOk;
  // The first sends may succeed, because the system takes the data before it learns that the peer
  // is gone. The loop therefore goes on until an error shows, for at most 200 chunks of 64 KiB. An
  // unhandled SIGPIPE would end the whole test program here.
  for (int i = 0; i < 200 && result == NetResult::kOk; ++i) result = client.SendAll(chunk.data(), chunk.size(), 2000);
  // Which of the two results appears depends on how the system reports the broken connection, so
  // both are accepted.
  EXPECT_TRUE(result == NetResult::kPeerClosed || result == NetResult::kFailed);
}

TEST(TcpClientTest, OperationsWithoutAConnectionFail) {
  TcpClient client;
  char buffer[4];
  size_t received = 0;
  EXPECT_EQ(client.SendAll("x", 1, 100), NetResult::kFailed);
  EXPECT_EQ(client.ReceiveSome(buffer, sizeof buffer, received, 100), NetResult::kFailed);
  std::string address;
  uint16_t port = 0;
  EXPECT_FALSE(client.LocalAddress(address, port));
}

}  // namespace
}  // namespace kest::net
