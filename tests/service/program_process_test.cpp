// The real program, copied into a folder of its own with a test ini and stopped with SIGTERM.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/json/json_bytes.h"
#include "common/text/text_encode.h"
#include "tests/service/program_process.h"
#include "tests/support/http_stand_in.h"
#include "tests/support/label_server_stand_in.h"
#include "tests/support/pty_capture.h"
#include "tests/support/sample_label.h"

namespace {

using Clock = std::chrono::steady_clock;
using service_test::DailyLogOf;
using service_test::StartProgram;

// Plays a whole job from outside the process: registration on the link, a command naming a port,
// the job text and result on that port, and the label bytes on a pseudo-terminal that stands for
// the USB printer.
TEST(ProgramProcessTest, RegistersPrintsALabelJobAndAnswersIt) {
  kest::test::LabelServerStandIn server;
  kest::test::HttpStandIn data;
  kest::test::PtyCapture printer;
  kest::test::TempDir dir;
  dir.Write("KestLanPrintService.ini",
            "[Server]\nServiceName=Process test\nIPAddr=127.0.0.1\nSockPort=" + std::to_string(server.LinkPort()) +
                "\nDataPort=" + std::to_string(data.Port()) +
                "\nAppSecret=0123456789ABCDEF0123456789ABCDEF\nInterval=0\n[USB7]\nEnable=1\nType=USB\nName=Desk\nPath=" +
                printer.DevicePath() + "\n");
  const pid_t child = StartProgram(dir);
  ASSERT_GT(child, 0);
  // The first message must already list the configured port. It also shows that the link is up,
  // which the Send below relies on.
  const bool registered = server.WaitFor([](const std::vector<kest::test::LinkMessage>& messages) {
    return !messages.empty() && messages.front().text.find("\"name\" : \"USB7\"") != std::string::npos;
  });

  data.Enqueue(kest::test::ScriptedReply::Json("{\"ret\":0,\"msg\":\"\",\"data\":" + kest::test::SampleRecord() + "}"));
  const std::vector<uint8_t> label = kest::test::SampleLabel().Build();
  std::string base64;
  Base64Encode(label.data(), label.size(), base64, false);
  // The NUL is added as a char because one inside the literal would be lost when the literal
  // becomes a string.
  kest::test::JobPortStandIn job("{\"id\":\"L-1\",\"name\":\"N\",\"printer\":\"USB7\",\"default\":0,\"unique\":0,"
                                 "\"copies\":1,\"data\":" +
                                 kest::test::SampleRecord() + ",\"label\":\"" + base64 + "\"}" + '\0');
  server.Send("{\"ret\":100,\"port\":" + std::to_string(job.Port()) + "}" + '\0');
  // Outcomes are only stored until the child has been stopped and reaped, so that a failing ASSERT
  // cannot leave the program running.
  const bool done = job.WaitDone();
  const bool printed = printer.WaitFor("^PQ1,0,1,Y^XZ");
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);

  EXPECT_TRUE(registered);
  EXPECT_TRUE(done);
  ASSERT_TRUE(job.GotResult()) << DailyLogOf(dir);
  Json::Value result;
  ASSERT_TRUE(orvane::ParseJsonBytes(job.Result().data(), job.Result().size(), result));
  EXPECT_EQ(result["ret"].asInt(), 0);
  EXPECT_EQ(result["msg"].asString(), "共打印1条记录，成功1，失败0");
  EXPECT_TRUE(printed);
  // Position 0 means the output starts with these bytes. The literal is split after \x10 because
  // the C that follows is a hex digit and would be read as part of the escape.
  EXPECT_EQ(printer.Bytes().find("\xEF\xBB\xBF\x10" "CT~~CD,~CC^~CT~\r\n^XA"), 0u);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(ProgramProcessTest, RunsFromItsOwnFolderAndStopsCleanlyOnSigterm) {
  kest::test::TempDir dir;
  dir.Write("KestLanPrintService.ini", "[Server]\nServiceName=A\nIPAddr=127.0.0.1\nSockPort=1\nAppSecret=x\n");
  const pid_t child = StartProgram(dir);
  ASSERT_GT(child, 0);
  // Waiting for this line makes sure that SIGTERM arrives once the program has failed to connect
  // and announced a retry in 10 seconds.
  const bool connecting = service_test::WaitForProgramLog(dir, "寻址服务消息：连接服务器失败！10秒后重试", std::chrono::seconds(10));
  kill(child, SIGTERM);
  const auto asked = Clock::now();
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(connecting) << DailyLogOf(dir);
  // Less than the 10 seconds of the retry, so the stop has to cut that wait short.
  EXPECT_LT(Clock::now() - asked, std::chrono::seconds(5));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(DailyLogOf(dir).find("服务已停止。"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir.File("KestPrintService.reg")));  // the store beside the program
}

TEST(ProgramProcessTest, AConsoleRunThatCannotStartSaysWhyAndFails) {
  const struct Case {
    const char* name;
    const char* ini;  // null: none
    const char* reason;
  } cases[] = {
      {"no ini file", nullptr, "错误: 配置文件不存在"},
      {"no server address", "[Server]\nServiceName=A\n", "错误: 标签服务IP地址不能为空"},
  };
  // The first case writes no ini at all, the second one without IPAddr.
  for (const Case& c : cases) {
    kest::test::TempDir dir;
    if (c.ini != nullptr) dir.Write("KestLanPrintService.ini", c.ini);
    const pid_t child = StartProgram(dir, dir.File("stderr.txt"));
    ASSERT_GT(child, 0) << c.name;
    int status = 0;
    // A program that wrongly keeps running is killed at the limit, so the test fails instead of
    // hanging.
    ASSERT_TRUE(service_test::WaitForExit(child, std::chrono::seconds(20), status)) << c.name << ": still running";
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    EXPECT_NE(WEXITSTATUS(status), 0) << c.name;
    // Standard error must hold the reason and nothing else, while error.log may hold more around
    // it.
    EXPECT_EQ(dir.Read("stderr.txt"), std::string(c.reason) + "\n") << c.name;
    EXPECT_NE(dir.Read("Logs/error.log").find(c.reason), std::string::npos) << c.name;
  }
}

}  // namespace
