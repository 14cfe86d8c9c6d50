/*
 * Runs the service program as a child process and watches it from outside, through its exit status
 * and the log files in its folder. A child that was started must be reaped once, by one of the two
 * waiting functions or by the caller's own waitpid. The log readers need only the folder, so they
 * also work after the child has ended.
 */
#include "tests/service/program_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

extern char** environ;

namespace service_test {

pid_t StartProgram(const kest::test::TempDir& dir, const std::string& errorPath) {
  const std::string program = dir.File("KestLanPrintService");
  // Throws when the target exists, so a folder serves for one start.
  std::filesystem::copy_file(KEST_SERVICE_PROGRAM, program);
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("/run"), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!errorPath.empty())
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number directly; child counts only when that is 0.
  return spawned == 0 ? child : -1;
}

bool WaitForExit(pid_t child, std::chrono::seconds limit, int& status) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    // With WNOHANG, waitpid returns 0 while the child runs.
    if (waitpid(child, &status, WNOHANG) == child) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The blocking wait after the kill leaves no zombie behind.
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return false;
}

bool StopProgram(pid_t child) {
  kill(child, SIGTERM);
  int status = 0;
  // Death by the signal itself fails WIFEXITED, so the program must handle SIGTERM.
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string DailyLogOf(const kest::test::TempDir& dir) {
  // With the error code, a missing Logs folder gives an empty loop instead of an exception.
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
