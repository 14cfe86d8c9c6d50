#pragma once
// Hands each accepted job command to the runtime's job queue, which runs it on a job thread at
// once or when its turn comes; each job holds the runtime and catches everything.

#include <cstdint>
#include <memory>

#include "service/jobs/file_job_params.h"
#include "service/runtime/service_runtime.h"

namespace kest::service {

void LaunchLabelJob(const std::shared_ptr<ServiceRuntime>& runtime, int32_t port);
void LaunchFileJob(const std::shared_ptr<ServiceRuntime>& runtime, FileJobParams params);

}  // namespace kest::service
