#include "service/jobs/job_launcher.h"

#include <thread>
#include <utility>

#include "service/jobs/file_job.h"
#include "service/jobs/label_job.h"

namespace kest::service {

namespace {

template <typename Body>
void Launch(const std::shared_ptr<ServiceRuntime>& runtime, Body body) {
  runtime->jobs.Started();
  try {
    std::thread([runtime, body = std::move(body)]() mutable {
      try {
        body(*runtime);
      } catch (...) {
        runtime->log.LogText(kLogAlways, u"打印失败: 打印线程异常结束\r\n");
      }
      runtime->jobs.Finished();
    }).detach();
  } catch (...) {
    runtime->jobs.Finished();
    runtime->log.LogText(kLogAlways, u"打印失败：打印线程创建失败！\r\n");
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
