// The real program, copied into a folder of its own with a test ini and stopped with SIGTERM.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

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

TEST(ProgramProcessTest, RunsFromItsOwnFolderAndStopsCleanlyOnSigterm) {
  kest::test::TempDir dir;
  const std::string program = dir.File("KestLanPrintService");
  std::filesystem::copy_file(KEST_SERVICE_PROGRAM, program);
  dir.Write("KestLanPrintService.ini", "[Server]\nServiceName=A\nIPAddr=127.0.0.1\nSockPort=1\nAppSecret=x\n");

  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("/run"), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);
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
