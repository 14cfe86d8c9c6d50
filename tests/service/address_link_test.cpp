#include <gtest/gtest.h>
#include <json/value.h>

#include <dirent.h>

#include "common/json/json_bytes.h"
#include "service/log/service_log.h"
#include "service/registration/registration_message.h"
#include "tests/service/running_service.h"

namespace {

using kest::test::LinkMessage;
using service_test::RunningService;

// The parser's success flag is dropped, so callers see bad text only through the value they get
// back.
Json::Value Parse(const std::string& text) {
  Json::Value value;
  orvane::ParseJsonBytes(text.data(), text.size(), value);
  return value;
}

// Connections are numbered from 1, which leaves 0 free to mean the messages of all connections.
size_t CountOf(const std::vector<LinkMessage>& messages, int type, size_t connection = 0) {
  size_t count = 0;
  for (const LinkMessage& m : messages)
    if (Parse(m.text)["type"].asInt() == type && (connection == 0 || m.connection == connection)) ++count;
  return count;
}

// Type 200 is the registration. The connection number keeps the registration of an earlier link
// from ending the wait for a later one.
bool Registered(const RunningService& service, size_t connection) {
  return service.server.WaitFor([connection](const std::vector<LinkMessage>& m) { return CountOf(m, 200, connection) > 0; });
}

TEST(AddressLinkTest, RegistersWithTheLocalAddressAndSendsHeartbeats) {
  RunningService service;
  ASSERT_TRUE(Registered(service, 1));
  const std::vector<LinkMessage> first = service.server.Messages();
  const Json::Value registration = Parse(first.front().text);
  EXPECT_EQ(registration["ipaddr"].asString(), "127.0.0.1");
  EXPECT_EQ(registration["name"].asString(), "Front desk");
  EXPECT_EQ(registration["printers"][0]["name"].asString(), "USB1");
  // Compared as text, so key order and spacing count as well as the values.
  EXPECT_EQ(first.front().text,
            kest::service::RegistrationForConnection(service.Runtime().registrationText, "127.0.0.1"));

  // Acknowledgements keep the link up while heartbeats go out every 300 ms.
  for (int i = 0; i < 4; ++i) service.server.Send(std::string("{\"ret\":0}") + '\0');
  ASSERT_TRUE(service.server.WaitFor([](const std::vector<LinkMessage>& m) { return CountOf(m, 100) >= 3; }));
  const std::vector<LinkMessage> later = service.server.Messages();
  EXPECT_EQ(later[1].text, "{\n   \"type\" : 100\n}\n");
  // Still one connection and one registration after three heartbeats: the link was kept, not
  // renewed in between.
  EXPECT_EQ(service.server.Connections(), 1u);
  EXPECT_EQ(CountOf(later, 200), 1u);
}

TEST(AddressLinkTest, AnnouncesAConfiguredVirtualAddressAsWritten) {
  RunningService service(RunningService::DefaultPorts(), "VirtualIP=10.20.30.40\n");
  ASSERT_TRUE(Registered(service, 1));
  EXPECT_EQ(Parse(service.server.Messages().front().text)["ipaddr"].asString(), "10.20.30.40");
}

TEST(AddressLinkTest, AServerNamedByHostNameIsReachedForTheLinkAndForJobs) {
  RunningService service(RunningService::DefaultPorts(), "", {}, "localhost");
  ASSERT_TRUE(Registered(service, 1)) << service.Log();
  // The log shows the host name as configured, not the address it resolves to.
  EXPECT_TRUE(service.WaitForLog("寻址服务消息: 正在连接服务器[localhost:"));

  // The content does not matter here; the test only asks whether the service reached the job port.
  kest::test::JobPortStandIn job(std::string("not a job") + '\0');
  service.CommandLabelJob(job.Port());
  ASSERT_TRUE(job.WaitDone());
  EXPECT_TRUE(job.Connected());
}

TEST(AddressLinkTest, AHostNameWithoutAnAddressIsLoggedAndTriedAgain) {
  RunningService service(RunningService::DefaultPorts(), "", {}, "no-such-host.invalid");
  // The text waited for joins the failure to the start of the next attempt, so the test passes
  // only once the service has tried again.
  const std::string text = "寻址服务消息：无法解析服务器地址[no-such-host.invalid]！10秒后重试\r\n";
  ASSERT_TRUE(service.WaitForLog(text + "[10:20:30] 寻址服务消息: 正在连接服务器[no-such-host.invalid:"))
      << service.Log();
  EXPECT_EQ(service.server.Connections(), 0u);
}

struct DropCase {
  std::string bytes;
  std::string logged;
};

TEST(AddressLinkTest, MessagesThatDropTheLinkAndTheReconnectAfterEach) {
  RunningService service;
  ASSERT_TRUE(Registered(service, 1));
  const std::string nul(1, '\0');
  // The logged texts are parts to look for, not the whole log. The second case sends 1 + 100000
  // bytes before the zero byte, so the log gives 100001 as the total and shows only the first
  // kLoggedDataBytes bytes, the brace included. A ret given as "100" or 100.0 is refused like text
  // that is not JSON.
  const DropCase cases[] = {
      {"not json" + nul, "====================命令解析失败====================\r\n[10:20:30] not json"},
      {"{" + std::string(100000, 'z') + nul,
       "[10:20:30] {" + std::string(kest::service::kLoggedDataBytes - 1, 'z') + "…（共100001字节）[10:20:30] "},
      {"[1,2]" + nul, "命令解析失败"},
      {"{\"ret\":\"100\",\"port\":1}" + nul, "命令解析失败"},
      {"{\"ret\":100.0,\"port\":1}" + nul, "命令解析失败"},
      {nul, "命令解析失败"},
      {"{\"ret\":500,\"msg\":\"服务端维护中\"}" + nul, "[10:20:30] 服务端维护中"},
      {"{\"ret\":500}" + nul, "====================未知错误===================="},
      {"{\"ret\":7,\"x\":1}" + nul, "====================未知命令====================\r\n[10:20:30] {\"ret\":7,\"x\":1}"},
  };
  size_t connection = 1;
  for (const DropCase& c : cases) {
    service.server.Send(c.bytes);
    // Each case costs one link. After the first, the service has closed 1 connection and
    // registered again on connection 2.
    ++connection;
    ASSERT_TRUE(Registered(service, connection)) << c.logged;
    EXPECT_EQ(service.server.ClosedByService(), connection - 1) << c.logged;
    EXPECT_TRUE(service.WaitForLog(c.logged)) << c.logged << "\n" << service.Log();
  }
  EXPECT_TRUE(service.WaitForLog("寻址服务消息: 消息格式不正确。。。\r\n[10:20:30] 寻址服务消息：与服务器连接中断！10秒后重试\r\n"));
}

TEST(AddressLinkTest, RefusedJobCommandsAreLoggedAndTheLinkStays) {
  RunningService service;
  ASSERT_TRUE(Registered(service, 1));
  const std::string nul(1, '\0');
  // Several messages in one chunk, then one split over two chunks.
  service.server.Send("{\"ret\":100}" + nul + "{\"ret\":100,\"port\":\"9100\"}" + nul +
                      "{\"ret\":200,\"port\":9,\"sign\":\"ab\",\"copies\":1,\"printer\":\"P\"}" + nul +
                      "{\"ret\":200,\"port\":9,\"length\":5,\"copies\":1,\"printer\":\"P\"}" + nul);
  service.server.Send("{\"ret\":200,\"port\":9,\"length\":5,\"sign\":\"ab\",");
  // The pause lets the first half arrive alone, so the service has to keep it until the rest and
  // the zero byte follow.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  service.server.Send("\"printer\":\"P\"}" + nul + "{\"ret\":200,\"port\":9,\"length\":5,\"sign\":\"ab\",\"copies\":1}" +
                      nul + "{\"ret\":0}" + nul);
  // The missing printer is the last of the six refusals, so the log is complete once it shows. The
  // third command lacks its length, which is logged with the port text as well.
  ASSERT_TRUE(service.WaitForLog("printer不能为空"));
  const std::string log = service.Log();
  const std::string stamp = "[10:20:30] ";
  EXPECT_NE(log.find(stamp + "打印失败：port不能为空或格式不正确！\r\n" + stamp + "打印失败：port不能为空或格式不正确！\r\n" +
                     stamp + "打印失败：port不能为空或格式不正确！\r\n" + stamp + "打印失败：sign不能为空或格式不正确！\r\n" +
                     stamp + "打印失败：copies不能为空或格式不正确！\r\n" + stamp +
                     "打印失败：printer不能为空或格式不正确！\r\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("接收到打印指令"), std::string::npos);
  EXPECT_EQ(service.server.ClosedByService(), 0u);
  EXPECT_EQ(service.server.Connections(), 1u);
}

TEST(AddressLinkTest, HoldsTheLongestUnfinishedMessageAndDropsOneByteMore) {
  RunningService service;
  ASSERT_TRUE(Registered(service, 1));
  // 10240000 bytes without a zero byte are still held. The 600 ms give a wrong closing time to
  // show before one more space makes it 10240001.
  service.server.Send(std::string(10240000, ' '));
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_EQ(service.server.ClosedByService(), 0u);
  service.server.Send(" ");
  ASSERT_TRUE(Registered(service, 2));
  EXPECT_TRUE(service.WaitForLog("====================数据包超出最大长度===================="));
}

// The count includes the . and .. entries and, for /proc/self/fd, the descriptor opendir holds
// itself. Both counts in the test contain them, so they cancel out. A folder that cannot be opened
// gives 0.
size_t Entries(const char* folder) {
  size_t count = 0;
  if (DIR* dir = opendir(folder)) {
    while (readdir(dir) != nullptr) ++count;
    closedir(dir);
  }
  return count;
}

TEST(AddressLinkTest, ReconnectsAfterTheServerDropsAndLeavesNoThreadOrSocketBehind) {
  const size_t threadsBefore = Entries("/proc/self/task");
  const size_t descriptorsBefore = Entries("/proc/self/fd");
  {
    // The block destroys the service and its server before the second count is taken.
    RunningService service;
    ASSERT_TRUE(Registered(service, 1));
    for (size_t connection = 2; connection <= 4; ++connection) {
      service.server.Drop();
      ASSERT_TRUE(Registered(service, connection));
    }
    EXPECT_TRUE(service.WaitForLog("寻址服务消息: 接受客户端数据失败。。。\r\n[10:20:30] 寻址服务消息：与服务器连接中断！10秒后重试"));
    service.Stop();
    // The three earlier links were dropped by the server, so the one closing by the service comes
    // from Stop.
    EXPECT_TRUE(service.server.WaitForClosedByService(1));
  }
  EXPECT_EQ(Entries("/proc/self/task"), threadsBefore);
  EXPECT_EQ(Entries("/proc/self/fd"), descriptorsBefore);
}

}  // namespace
