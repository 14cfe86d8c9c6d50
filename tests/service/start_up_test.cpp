/*
 * Tests start-up from the ini file to the runtime. Most tests write an ini into a fresh folder and
 * call StartPrintService, which gives a runtime, or null with the reason in the error log, stamped
 * 10:20:30 by the fixed clock. The last test runs the whole loop on a thread and stops it. The tag
 * access password is read back through a function that takes no runtime, so it is state shared by
 * the starts in this process.
 */
#include <gtest/gtest.h>
#include <json/value.h>

#include "common/json/json_bytes.h"
#include "label/encoders/base/tag_access_password.h"
#include "service/startup/print_service.h"
#include "tests/service/service_test_support.h"

namespace kest::service {
namespace {

using service_test::EnvironmentIn;
using service_test::WriteIni;

// errorText is compared with the whole error log, so a second message would fail the case too.
struct ConfigCase {
  const char* ini;  // nullptr: no ini file
  const char* errorText;
};

TEST(StartUpTest, EachConfigurationErrorEndsStartUpWithItsText) {
  // A missing name and an empty one count alike. In the third case the address is empty as well,
  // yet only the name is reported: the name is checked first and the first error ends start-up.
  const ConfigCase cases[] = {
      {nullptr, "[10:20:30] 错误: 配置文件不存在\r\n"},
      {"[Server]\nIPAddr=127.0.0.1\n", "[10:20:30] 错误: 本地服务名称不能为空\r\n"},
      {"[Server]\nServiceName=\nIPAddr=\n", "[10:20:30] 错误: 本地服务名称不能为空\r\n"},
      {"[Server]\nServiceName=Front desk\n", "[10:20:30] 错误: 标签服务IP地址不能为空\r\n"},
  };
  for (const ConfigCase& c : cases) {
    kest::test::TempDir dir;
    if (c.ini != nullptr) WriteIni(dir, c.ini);
    EXPECT_EQ(StartPrintService(EnvironmentIn(dir)), nullptr);
    EXPECT_EQ(dir.Read("Logs/error.log"), c.errorText) << (c.ini ? c.ini : "no ini");
  }
}

TEST(StartUpTest, AnUnwritableStoreLeavesNoServiceIdentifier) {
  kest::test::TempDir dir;
  WriteIni(dir, "[Server]\nServiceName=A\nIPAddr=127.0.0.1\nAppSecret=00\n");
  ServiceEnvironment environment = EnvironmentIn(dir);
  // The parent folders do not exist, so the store cannot be written and the new identifier cannot
  // be kept.
  environment.storePath = dir.File("missing/folder/store.reg");
  EXPECT_EQ(StartPrintService(environment), nullptr);
  EXPECT_EQ(dir.Read("Logs/error.log"), "[10:20:30] 错误: 获取本机机器码失败\r\n");
}

TEST(StartUpTest, ReadsTheServerSectionWithDefaultsAndKeepsTheIdentifier) {
  kest::test::TempDir dir;
  WriteIni(dir, "[Server]\nServiceName=Front desk\nIPAddr=127.0.0.1\nAppSecret=0123456789ABCDEF0123456789ABCDEF\n");
  std::shared_ptr<ServiceRuntime> runtime = StartPrintService(EnvironmentIn(dir));
  ASSERT_NE(runtime, nullptr);
  const ServiceConfig& config = runtime->config;
  EXPECT_EQ(config.logLevel, 5);
  EXPECT_EQ(config.dataPort, 19000);
  EXPECT_EQ(config.linkPort, 19200);
  EXPECT_EQ(config.defaultInterval, 10);
  EXPECT_EQ(config.serviceId.size(), 36u);
  EXPECT_EQ(runtime->dataService.path, "/DataService.ashx");
  EXPECT_EQ(runtime->dataService.userName, "admin");
  EXPECT_EQ(runtime->dataService.appSecret, "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_EQ(runtime->dataService.port, 19000);
  // The secret is a setting: never in the log.
  EXPECT_EQ(dir.Read("Logs/error.log").find("0123456789ABCDEF"), std::string::npos);

  // The same folder means the same store file, from which the second start takes the identifier
  // saved by the first.
  std::shared_ptr<ServiceRuntime> again = StartPrintService(EnvironmentIn(dir));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->config.serviceId, config.serviceId);
}

TEST(StartUpTest, NumbersOfTheServerSection) {
  kest::test::TempDir dir;
  WriteIni(dir,
           "[Server]\nServiceName=A\nIPAddr=127.0.0.1\nAppSecret=x\nDataPort=70000\nSockPort=9300\nLogLevel=0\n"
           "Interval=-4\n");
  std::shared_ptr<ServiceRuntime> runtime = StartPrintService(EnvironmentIn(dir));
  ASSERT_NE(runtime, nullptr);
  // 70000 - 65536 = 4464; the data service must get the same cut value.
  EXPECT_EQ(runtime->config.dataPort, 4464);  // 70000 cut to 16 bits
  EXPECT_EQ(runtime->dataService.port, 4464);
  EXPECT_EQ(runtime->config.linkPort, 9300);
  // 0 is a level of its own and is not replaced by the default 5.
  EXPECT_EQ(runtime->log.Level(), 0);
  EXPECT_EQ(runtime->config.defaultInterval, -4);  // clamped per job
}

TEST(StartUpTest, TheJobThreadBoundOfTheServerSection) {
  // Zero, negative and non-numeric values fall back to the default 16, 1 is taken as it is, and
  // 5000 is held to the upper bound 256.
  const std::pair<const char*, int> cases[] = {
      {"", 16}, {"MaxJobThreads=3\n", 3}, {"MaxJobThreads=1\n", 1}, {"MaxJobThreads=0\n", 16},
      {"MaxJobThreads=-2\n", 16}, {"MaxJobThreads=many\n", 16}, {"MaxJobThreads=5000\n", 256},
  };
  for (const auto& [line, bound] : cases) {
    kest::test::TempDir dir;
    WriteIni(dir, std::string("[Server]\nServiceName=A\nIPAddr=127.0.0.1\nAppSecret=x\n") + line);
    std::shared_ptr<ServiceRuntime> runtime = StartPrintService(EnvironmentIn(dir));
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(runtime->config.maxJobThreads, bound) << line;
  }
}

TEST(StartUpTest, TheTagAccessPasswordReachesTheLockCommands) {
  kest::test::TempDir dir;
  WriteIni(dir, "[Server]\nServiceName=A\nIPAddr=127.0.0.1\nAppSecret=00\nTagAccessPassword=a94c06d2\n");
  ASSERT_NE(StartPrintService(EnvironmentIn(dir)), nullptr);
  std::string password;
  ASSERT_TRUE(orvane::TagAccessPassword(password));
  // The digits are in lower case in the ini and come out in upper case.
  EXPECT_EQ(password, "A94C06D2");
  EXPECT_EQ(dir.Read("Logs/error.log").find("a94c06d2"), std::string::npos);

  // A second start without the key must also clear the password that the first start left behind.
  kest::test::TempDir without;
  WriteIni(without, "[Server]\nServiceName=A\nIPAddr=127.0.0.1\nAppSecret=00\n");
  ASSERT_NE(StartPrintService(EnvironmentIn(without)), nullptr);
  EXPECT_FALSE(orvane::TagAccessPassword(password));  // no built-in value: locks are refused
}

TEST(StartUpTest, AMissingSecretIsReportedAndStartUpGoesOn) {
  kest::test::TempDir dir;
  WriteIni(dir, "[Server]\nServiceName=A\nIPAddr=127.0.0.1\n");
  // Unlike a missing name or address, a missing secret does not stop start-up; the error log only
  // names the key.
  EXPECT_NE(StartPrintService(EnvironmentIn(dir)), nullptr);
  EXPECT_NE(dir.Read("Logs/error.log").find("AppSecret"), std::string::npos);
}

TEST(StartUpTest, StopsInOrderWhenAskedWhileTheLoopRuns) {
  kest::test::TempDir dir;
  // Port 1 is expected to have no listener, so the link fails and logs its retry message.
  WriteIni(dir, "[Server]\nServiceName=A\nIPAddr=127.0.0.1\nSockPort=1\nAppSecret=x\n");
  std::atomic<bool> stop{false};
  std::atomic<bool> running{false};
  std::thread service([&] {
    EXPECT_TRUE(RunPrintService(EnvironmentIn(dir), stop, [&](ServiceRuntime&) { running = true; }));
  });
  while (!running) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Gives the link time to try and fail before the stop; otherwise the retry message looked for
  // below might not be there.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto asked = std::chrono::steady_clock::now();
  stop = true;
  service.join();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
  const std::string log = dir.Read("Logs/2026-05-17.log");
  EXPECT_NE(log.find("寻址服务消息：连接服务器失败！10秒后重试"), std::string::npos) << log;
  // Both lines are searched as one text, which proves their order: the link reports its stop
  // directly before the service does.
  EXPECT_NE(log.find("寻址服务消息：服务已停止。\r\n[10:20:30] 服务已停止。\r\n"), std::string::npos) << log;
}

}  // namespace
}  // namespace kest::service
