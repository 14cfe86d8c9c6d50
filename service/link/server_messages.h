#pragma once
// The server's messages on the addressing link: NUL-ended JSON texts, gathered over received
// chunks and acted on in order.

#include <json/value.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "service/jobs/file_job_params.h"
#include "service/log/service_log.h"

namespace kest::service {

inline constexpr size_t kMaxPendingMessageBytes = 10240000;

class ServerMessageDispatcher {
 public:
  struct Actions {
    std::function<void(int32_t port)> labelJob;
    std::function<void(FileJobParams params)> fileJob;
  };

  ServerMessageDispatcher(ServiceLog& log, std::string serverAddress, Actions actions)
      : log_(log), serverAddress_(std::move(serverAddress)), actions_(std::move(actions)) {}

  // A new connection: whatever an earlier one left is dropped.
  void Reset() {
    pending_.clear();
    scanned_ = 0;
  }
  // Appends the chunk and acts on every complete message; false tells the link to drop.
  bool Dispatch(const char* bytes, size_t count);
  size_t PendingBytes() const { return pending_.size(); }

 private:
  // The first NUL; bytes scanned before are not scanned again.
  std::optional<size_t> FindMessageEnd();
  // False drops the link.
  bool Act(const std::string& text);
  void StartFileJob(const Json::Value& message);

  ServiceLog& log_;
  std::string serverAddress_;
  Actions actions_;
  std::string pending_;
  size_t scanned_ = 0;  // bytes of pending_ known to hold no NUL
};

}  // namespace kest::service
