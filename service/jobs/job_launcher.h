#pragma once
// Starts one detached thread per accepted job command; each thread holds the runtime, counts
// itself in the runtime's job tracker and catches everything.

#include <cstdint>
#include <memory>

#include "service/jobs/file_job_params.h"
#include "service/startup/service_runtime.h"

namespace kest::service {

void LaunchLabelJob(const std::shared_ptr<ServiceRuntime>& runtime, int32_t port);
void LaunchFileJob(const std::shared_ptr<ServiceRuntime>& runtime, FileJobParams params);

}  // namespace kest::service
