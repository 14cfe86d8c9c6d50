/*
 * Wraps a job procedure in a closure and submits it to the job queue. The closure owns a share of
 * the runtime, so the runtime outlives a job that is still waiting or running. A job the queue
 * refuses is dropped after a log line; the caller gets no return value.
 */
#include "service/jobs/job_launcher.h"

#include <utility>

#include "service/jobs/file_job.h"
#include "service/jobs/label_job.h"

namespace kest::service {

namespace {

template <typename Body>
void Launch(const std::shared_ptr<ServiceRuntime>& runtime, Body body) {
  const JobQueue::Submitted submitted = runtime->jobs.Submit([runtime, body = std::move(body)]() mutable {
    try {
      body(*runtime);
    } catch (...) {
      runtime->log.LogText(kLogAlways, u"打印失败: 打印线程异常结束\r\n");
    }
  });
  switch (submitted) {
    case JobQueue::Submitted::kStarted:
    case JobQueue::Submitted::kWaiting:
      break;
    case JobQueue::Submitted::kFull:
      runtime->log.LogText(kLogAlways, u"打印失败：等待中的打印任务过多！\r\n");
      break;
    case JobQueue::Submitted::kClosed:
      runtime->log.LogText(kLogAlways, u"打印失败：服务正在停止！\r\n");
      break;
    case JobQueue::Submitted::kNoThread:
      runtime->log.LogText(kLogAlways, u"打印失败：打印线程创建失败！\r\n");
      break;
  }
}

}  // namespace

void LaunchLabelJob(const std::shared_ptr<ServiceRuntime>& runtime, int32_t port) {
  Launch(runtime, [port](ServiceRuntime& shared) { LabelJobThreadProc(shared, port); });
}

void LaunchFileJob(const std::shared_ptr<ServiceRuntime>& runtime, FileJobParams params) {
  Launch(runtime, [params = std::move(params)](ServiceRuntime& shared) { FileJobThreadProc(shared, params); });
}

}  // namespace kest::service
