#pragma once
// The time and size limits of one HTTP exchange.

#include <cstddef>

namespace kest::http {

struct TransferLimits {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 60000;  // the whole exchange, reply included
  size_t maxReplyBytes = size_t{64} << 20;
};

}  // namespace kest::http
