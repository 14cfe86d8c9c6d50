// The real program, copied into a folder of its own with a test ini and stopped with SIGTERM.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/json/json_bytes.h"
#include "common/text/text_encode.h"
#include "tests/support/http_stand_in.h"
#include "tests/support/label_server_stand_in.h"
#include "tests/support/pty_capture.h"
#include "tests/support/sample_label.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string DailyLogOf(const kest::test::TempDir& dir) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("Logs"), error))
    if (entry.path().filename() != "error.log") return dir.Read("Logs/" + entry.path().filename().string());
  return {};
}

bool WaitForLog(const kest::test::TempDir& dir, const std::string& text, std::chrono::seconds limit) {
  const auto until = Clock::now() + limit;
  while (Clock::now() < until) {
    if (DailyLogOf(dir).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The program copied into the folder and started there with "/run".
pid_t StartProgram(const kest::test::TempDir& dir) {
  const std::string program = dir.File("KestLanPrintService");
  std::filesystem::copy_file(KEST_SERVICE_PROGRAM, program);
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("/run"), nullptr};
  pid_t child = 0;
  return posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) == 0 ? child : -1;
}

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
  const bool registered = server.WaitFor([](const std::vector<kest::test::LinkMessage>& messages) {
    return !messages.empty() && messages.front().text.find("\"name\" : \"USB7\"") != std::string::npos;
  });

  data.Enqueue(kest::test::ScriptedReply::Json("{\"ret\":0,\"msg\":\"\",\"data\":" + kest::test::SampleRecord() + "}"));
  const std::vector<uint8_t> label = kest::test::SampleLabel().Build();
  std::string base64;
  Base64Encode(label.data(), label.size(), base64, false);
  kest::test::JobPortStandIn job("{\"id\":\"L-1\",\"name\":\"N\",\"printer\":\"USB7\",\"default\":0,\"unique\":0,"
                                 "\"copies\":1,\"data\":" +
                                 kest::test::SampleRecord() + ",\"label\":\"" + base64 + "\"}" + '\0');
  server.Send("{\"ret\":100,\"port\":" + std::to_string(job.Port()) + "}" + '\0');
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
  EXPECT_EQ(printer.Bytes().find("\xEF\xBB\xBF\x10" "CT~~CD,~CC^~CT~\r\n^XA"), 0u);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(ProgramProcessTest, RunsFromItsOwnFolderAndStopsCleanlyOnSigterm) {
  kest::test::TempDir dir;
  dir.Write("KestLanPrintService.ini", "[Server]\nServiceName=A\nIPAddr=127.0.0.1\nSockPort=1\nAppSecret=x\n");
  const pid_t child = StartProgram(dir);
  ASSERT_GT(child, 0);
  const bool connecting = WaitForLog(dir, "寻址服务消息：连接服务器失败！10秒后重试", std::chrono::seconds(10));
  kill(child, SIGTERM);
  const auto asked = Clock::now();
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(connecting) << DailyLogOf(dir);
  EXPECT_LT(Clock::now() - asked, std::chrono::seconds(5));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(DailyLogOf(dir).find("服务已停止。"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir.File("KestPrintService.reg")));  // the store beside the program
}

}  // namespace
