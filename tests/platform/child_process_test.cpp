#include <gtest/gtest.h>

#include <thread>

#include "platform/process/child_process.h"

namespace {

using kest::process::ChildProcess;
using kest::process::PipeResult;

TEST(ChildProcessTest, AChildDoesNotOutliveTheThreadThatStartedIt) {
  ChildProcess child;
  // The stand-in waits for a request that never comes.
  std::thread([&] { ASSERT_TRUE(child.Start({KEST_PDF_RENDERER_STAND_IN, "stall"})); }).join();
  char byte = 0;
  EXPECT_EQ(child.Read(&byte, 1, ChildProcess::Clock::now() + std::chrono::seconds(5)), PipeResult::kClosed);
}

}  // namespace
