#pragma once
// The addressing link: one TCP connection to the label server that registers the service, sends
// heartbeats, receives the server's commands and starts a job thread per job command. It
// reconnects after every failure and returns when the runtime's stop flag turns true.

#include <memory>

#include "service/runtime/service_runtime.h"

namespace kest::service {

void RunAddressService(std::shared_ptr<ServiceRuntime> runtime);

}  // namespace kest::service
