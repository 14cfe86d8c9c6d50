#pragma once
// A file job: a PDF document of announced length received on its own connection, checked against
// its MD5 signature, printed page by page on a printer port, answered with the result.

#include <cstddef>
#include <cstdint>
#include <string>

#include "service/jobs/file_job_params.h"
#include "service/jobs/print_result.h"
#include "service/runtime/service_runtime.h"

namespace kest::service {

// True when the result was sent.
bool FileJobThreadProc(ServiceRuntime& runtime, const FileJobParams& params);

}  // namespace kest::service
