#pragma once
// A label job: received as one NUL-ended JSON text on its own connection, printed sheet by sheet
// on its port after each sheet's records went through the data service, answered with the result.

#include <cstdint>
#include <string>

#include "service/jobs/print_result.h"
#include "service/runtime/service_runtime.h"

namespace kest::service {

// The whole job on the connection to `port` of the label server; true when the result was sent.
bool LabelJobThreadProc(ServiceRuntime& runtime, int32_t port);

// True when the sheets were attempted (result ret 0 with the entries); false with the code and
// message of the check that stopped the job.
bool ExecuteLabelJob(ServiceRuntime& runtime, const std::string& jobText, PrintResult& result);

}  // namespace kest::service
