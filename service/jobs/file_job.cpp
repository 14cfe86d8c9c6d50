#include "service/jobs/file_job.h"

#include "service/jobs/job_receive.h"

namespace kest::service {

bool FileJobThreadProc(ServiceRuntime& runtime, const FileJobParams& params) {
  runtime.log.LogText(kLogAlways, u"打印线程已启动\r\n");
  runtime.log.LogText(kLogAlways, u"打印失败: 不支持文件打印\r\n");
  return false;
}

}  // namespace kest::service
