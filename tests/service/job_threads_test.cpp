// The service's job threads: label and file jobs share one bound, and a stop drops the jobs still
// waiting for a thread.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tests/service/running_service.h"
#include "tests/support/sample_label.h"

namespace {

using kest::test::JobPortStandIn;
using service_test::RunningService;
using std::chrono::milliseconds;

// One thread makes the order certain: whichever job gets it first keeps all others waiting.
std::string OneThread() { return "MaxJobThreads=1\n"; }

std::string SampleJob() {
  return service_test::LabelJobText("USB1", service_test::Base64Of(kest::test::SampleLabel().Build()),
                                    kest::test::SampleRecord());
}

TEST(JobThreadsTest, AFileJobWaitsForTheThreadALabelJobHolds) {
  RunningService service(RunningService::DefaultPorts(), OneThread());
  service.data.Enqueue(service_test::Accept(kest::test::SampleRecord()));
  // The label job's server waits before it sends, holding the one job thread.
  JobPortStandIn label(SampleJob() + '\0', milliseconds(600));
  // The five bytes match the length of 5 in the command below, so the file is not turned down for
  // its size.
  JobPortStandIn file("%PDF-");
  service.CommandLabelJob(label.Port());
  service.server.Send("{\"ret\":200,\"port\":" + std::to_string(file.Port()) +
                      ",\"length\":5,\"sign\":\"00\",\"copies\":1,\"printer\":\"P\"}" + '\0');
  // 300 ms falls in the middle of the 600 ms the label's server holds back: the label job is
  // connected but cannot have finished, so a file job that is not connected must be waiting for
  // the thread.
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_TRUE(label.Connected());
  EXPECT_FALSE(file.Connected());
  ASSERT_TRUE(label.WaitDone());
  EXPECT_TRUE(label.GotResult()) << service.Log();
  EXPECT_TRUE(file.WaitDone());  // its turn came
  // The sign "00" does not match the file. This message therefore proves that the file job ran and
  // received its bytes, without needing a real document.
  EXPECT_TRUE(service.WaitForLog("打印失败: 文件签名校验不通过")) << service.Log();
}

TEST(JobThreadsTest, AStopDropsTheWaitingJobsAndEndsWithoutWaitingForThem) {
  RunningService service(RunningService::DefaultPorts(), OneThread());
  // The running job's server never sends: the stop ends its receive.
  JobPortStandIn running("", milliseconds(0));
  service.CommandLabelJob(running.Port());
  // The servers stay alive in the vector until the end, so a waiting job that did run would find
  // its port open and show as connected.
  std::vector<std::unique_ptr<JobPortStandIn>> waiting;
  for (int i = 0; i < 5; ++i) {
    waiting.push_back(std::make_unique<JobPortStandIn>(SampleJob() + '\0'));
    service.CommandLabelJob(waiting.back()->Port());
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Both conditions matter: the running job must be inside its receive, and all five others must
  // be queued, or the count of dropped jobs in the log would differ.
  while ((service.Runtime().jobs.Waiting() < 5 || !running.Connected()) &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(milliseconds(5));
  ASSERT_TRUE(running.Connected());

  const auto asked = std::chrono::steady_clock::now();
  service.Stop();
  // The bound leaves room for ending one blocked receive, but not for working through the five
  // waiting jobs.
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
  for (const auto& job : waiting) EXPECT_FALSE(job->Connected());
  const std::string log = service.Log();
  EXPECT_NE(log.find("服务停止: 丢弃5个等待中的打印任务\r\n"), std::string::npos) << log;
  // The line about unfinished jobs must be absent: the running job ended within the time the stop
  // gives it.
  EXPECT_EQ(log.find("个打印任务未结束"), std::string::npos) << log;
  EXPECT_NE(log.find("服务已停止。"), std::string::npos);
}

}  // namespace
