/*
 * Calls ServiceProgramMain with different arguments, in an environment whose system root and
 * service folder are temp folders, and checks the files, the log, the return value and the
 * readiness notice. Installing and uninstalling act on the unit file below the root, while /run
 * and an empty argument list start the service and return once it ends. The caller owns the stop
 * flag; a test that lets the service run does so on a second thread and sets the flag from its
 * own.
 */
#include "service/startup/command_line.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/servicectl/systemd_unit.h"
#include "tests/service/service_test_support.h"

namespace kest::service {
namespace {

struct CommandLineFixture : testing::Test {
  CommandLineFixture() {
    environment.systemRoot = root.path();
    // The space in the path makes the quotes in ExecStart necessary.
    environment.programPath = "/opt/kest print/KestLanPrintService";
    environment.service = service_test::EnvironmentIn(folder);
  }
  void Call(std::vector<std::string> arguments) {
    // Set from the start, so that a service started by mistake is told to stop at once. The result
    // must be 0 even for calls that log an error.
    std::atomic<bool> stop{true};
    EXPECT_EQ(ServiceProgramMain(arguments, environment, stop), 0);
  }
  std::string UnitPath() const { return root.File("etc/systemd/system/KestLanPrintService.service"); }
  std::string WantsLink() const {
    return root.File("etc/systemd/system/multi-user.target.wants/KestLanPrintService.service");
  }

  kest::test::TempDir root;
  kest::test::TempDir folder;
  ProgramEnvironment environment;
};

TEST_F(CommandLineFixture, InstallWritesAndEnablesTheUnitUninstallRemovesIt) {
  std::filesystem::create_directories(root.File("etc/systemd/system"));
  Call({"/Install"});
  const std::string unit = root.Read("etc/systemd/system/KestLanPrintService.service");
  EXPECT_NE(unit.find("ExecStart=\"/opt/kest print/KestLanPrintService\"\n"), std::string::npos) << unit;
  EXPECT_NE(unit.find("WantedBy=multi-user.target\n"), std::string::npos);
  EXPECT_NE(unit.find("\nType=notify\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_symlink(WantsLink()));

  // Installed already: nothing changes, nothing is reported.
  root.Write("etc/systemd/system/KestLanPrintService.service", unit + "# edited\n");
  Call({"/install"});
  // The added line is a mark that a second install would wipe out if it wrote the unit again.
  EXPECT_EQ(root.Read("etc/systemd/system/KestLanPrintService.service"), unit + "# edited\n");

  // Options match in upper, lower or mixed case, and a further argument changes nothing.
  Call({"/UNINSTALL", "ignored"});
  EXPECT_FALSE(std::filesystem::exists(UnitPath()));
  // symlink_status looks at the link itself. A plain exists follows it, so a link left pointing at
  // the removed unit would pass as gone.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(WantsLink())));
  Call({"/uninstall"});  // not installed: silent
  EXPECT_FALSE(std::filesystem::exists(folder.File("Logs/error.log")));
}

TEST_F(CommandLineFixture, ANotWritableManagerAndUnknownArgumentsAreReported) {
  Call({"/install"});  // no unit folder below the root
  Call({"/frobnicate"});
  Call({"install"});
  // The one line comes from /install. The unknown option and install without its slash add nothing
  // to this log.
  EXPECT_EQ(folder.Read("Logs/error.log"), "[10:20:30] Couldn't open service manager\r\n");
  EXPECT_FALSE(std::filesystem::exists(UnitPath()));
}

TEST_F(CommandLineFixture, APathThatCannotBeAUnitLineIsNotInstalled) {
  std::filesystem::create_directories(root.File("etc/systemd/system"));
  // A line break would end ExecStart and begin another setting, so such a path is refused and no
  // unit is written.
  environment.programPath = "/opt/bad\nExecStartPre=/bin/evil";
  Call({"/install"});
  EXPECT_EQ(folder.Read("Logs/error.log"), "[10:20:30] Couldn't create service\r\n");
  EXPECT_FALSE(std::filesystem::exists(UnitPath()));
}

TEST(UnitTextTest, QuotesThePathAgainstSpecifiersAndVariables) {
  std::string text;
  // systemd expands % and $ in ExecStart, so both are doubled: a%b becomes a%%b. Quotes and
  // backslashes get a backslash in front.
  ASSERT_TRUE(kest::servicectl::UnitText("KestLanPrintService", "/srv/a%b/$HOME/\"q\"\\x", text));
  EXPECT_NE(text.find("ExecStart=\"/srv/a%%b/$$HOME/\\\"q\\\"\\\\x\"\n"), std::string::npos) << text;
  EXPECT_FALSE(kest::servicectl::UnitText("KestLanPrintService", "relative/path", text));
}

TEST_F(CommandLineFixture, AConsoleRunThatCannotStartGivesItsReasonAndOne) {
  std::u16string echoed;
  environment.service.echoErrors = [&](const std::u16string& text) { echoed += text; };
  std::atomic<bool> stop{false};
  EXPECT_EQ(ServiceProgramMain({"/run"}, environment, stop), 1);  // no ini file
  EXPECT_EQ(echoed, u"错误: 配置文件不存在\r\n");
  EXPECT_EQ(folder.Read("Logs/error.log"), "[10:20:30] 错误: 配置文件不存在\r\n");
  // A warning that lets the service start is shown as well.
  service_test::WriteIni(folder, "[Server]\nServiceName=A\nIPAddr=127.0.0.1\nSockPort=1\n");
  echoed.clear();
  // With the flag set beforehand the service starts, gives its warning and ends, so no second
  // thread is needed.
  stop = true;
  EXPECT_EQ(ServiceProgramMain({"/run"}, environment, stop), 0);
  EXPECT_NE(echoed.find(u"未设置应用密钥AppSecret"), std::u16string::npos);
}

TEST_F(CommandLineFixture, RunStartsTheServiceInTheConsoleUntilStopped) {
  service_test::WriteIni(folder, "[Server]\nServiceName=A\nIPAddr=127.0.0.1\nSockPort=1\nAppSecret=x\n");
  std::atomic<bool> stop{false};
  std::thread run([&] { ServiceProgramMain({"/run"}, environment, stop); });
  // Time for the service to come up before it is stopped. The log is read only after join, when
  // the run is over.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  stop = true;
  run.join();
  EXPECT_NE(folder.Read("Logs/2026-05-17.log").find("服务已停止"), std::string::npos);
}

TEST_F(CommandLineFixture, AsTheUnitsProgramTheServiceTellsTheManagerOnceItRuns) {
  const std::string socketPath = folder.File("notify");
  const int manager = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The copy includes the closing zero, so the path and that byte have to fit into sun_path.
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  ASSERT_EQ(bind(manager, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // systemd passes a Type=notify unit its socket in this variable; here the test plays the
  // manager.
  setenv("NOTIFY_SOCKET", socketPath.c_str(), 1);
  char notice[64] = {};

  // A start that fails (no ini file) is never reported ready. The stop signals keep the flag.
  static std::atomic<bool> stop;
  stop = false;
  ServiceProgramMain({}, environment, stop);
  // The failed run has already returned, so a notice would be waiting in the socket and a read
  // without blocking is enough.
  EXPECT_LT(recv(manager, notice, sizeof notice, MSG_DONTWAIT), 0);

  service_test::WriteIni(folder, "[Server]\nServiceName=A\nIPAddr=127.0.0.1\nSockPort=1\nAppSecret=x\n");
  timeval wait{5, 0};
  // Without a limit a missing notice would block the test. After 5 s recv gives -1, which becomes
  // an empty string and fails the comparison.
  setsockopt(manager, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  std::thread run([&] { ServiceProgramMain({}, environment, stop); });
  const ssize_t received = recv(manager, notice, sizeof notice, 0);
  stop = true;
  run.join();
  unsetenv("NOTIFY_SOCKET");
  close(manager);
  EXPECT_EQ(std::string(notice, received > 0 ? static_cast<size_t>(received) : 0), "READY=1");
}

}  // namespace
}  // namespace kest::service
