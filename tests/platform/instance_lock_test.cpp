/*
 * Checks that a lock file admits one holder at a time, both within this process and across
 * processes, and that a path which cannot be locked is reported apart from one that is taken. A
 * forked child makes the attempt from outside and passes its result back as its exit status.
 */
#include "platform/process/instance_lock.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace {

using kest::process::InstanceLock;
using Result = InstanceLock::Result;

// The result another process gets for the same lock file.
Result ResultInChild(const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    InstanceLock lock;
    // _exit skips the exit handlers and stream buffers copied from the test process, which would
    // otherwise run or be written twice. The kernel drops the child's lock as it ends.
    _exit(static_cast<int>(lock.AcquireFile(path)));
  }
  int status = 0;
  waitpid(child, &status, 0);
  return static_cast<Result>(WEXITSTATUS(status));
}

TEST(InstanceLockTest, OneHolderAtATimeUntilItGoes) {
  kest::test::TempDir dir;
  const std::string path = dir.File("KestLanPrintService.lock");
  {
    InstanceLock first;
    ASSERT_EQ(first.AcquireFile(path), Result::kAcquired);
    EXPECT_TRUE(first.Held());
    struct stat info{};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    InstanceLock second;
    EXPECT_EQ(second.AcquireFile(path), Result::kHeldElsewhere);
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(ResultInChild(path), Result::kHeldElsewhere);
  }
  // The file stays behind; the lock does not.
  EXPECT_EQ(ResultInChild(path), Result::kAcquired);
}

TEST(InstanceLockTest, ALinkOrAMissingFolderGivesNoLock) {
  kest::test::TempDir dir;
  std::filesystem::create_symlink(dir.File("elsewhere"), dir.File("planted.lock"));
  InstanceLock lock;
  EXPECT_EQ(lock.AcquireFile(dir.File("planted.lock")), Result::kUnavailable);
  // Had the link been followed, creating the lock file would have made its target appear.
  EXPECT_FALSE(std::filesystem::exists(dir.File("elsewhere")));
  EXPECT_EQ(lock.AcquireFile(dir.File("missing/x.lock")), Result::kUnavailable);
  EXPECT_FALSE(lock.Held());
}

}  // namespace
