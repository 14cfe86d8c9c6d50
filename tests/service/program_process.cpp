#include "tests/service/program_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <thread>

extern char** environ;

namespace service_test {

pid_t StartProgram(const kest::test::TempDir& dir) {
  const std::string program = dir.File("KestLanPrintService");
  std::filesystem::copy_file(KEST_SERVICE_PROGRAM, program);
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("/run"), nullptr};
  pid_t child = 0;
  return posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) == 0 ? child : -1;
}

bool StopProgram(pid_t child) {
  kill(child, SIGTERM);
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string DailyLogOf(const kest::test::TempDir& dir) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("Logs"), error))
    if (entry.path().filename() != "error.log") return dir.Read("Logs/" + entry.path().filename().string());
  return {};
}

bool WaitForProgramLog(const kest::test::TempDir& dir, const std::string& text, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (DailyLogOf(dir).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace service_test
