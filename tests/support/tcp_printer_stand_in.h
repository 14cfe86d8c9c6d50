#pragma once
// A network printer on 127.0.0.1: reads the 8-byte header and the command bytes it announces,
// records them and answers with a scripted 104-byte reply (or, as scripted, misbehaves).

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/loopback_listener.h"

namespace kest::test {

struct PrinterReply {
  enum class Kind {
    kWhole,    // the reply in one send
    kPieces,   // the reply in three sends with pauses between them
    kClose,    // closes without a reply
    kShort,    // sends half the reply, then closes
    kSilent,   // never answers; waits until the client gives up
  };
  Kind kind = Kind::kWhole;
  int32_t code = 0;
  std::string text;  // UTF-8; at most 100 bytes, NUL-padded in the reply

  // The 104 bytes of the reply.
  std::string Bytes() const;
};

struct PrinterJob {
  std::string header;    // the 8 bytes as received
  std::string commands;  // the bytes the header announced
  bool complete = false;  // header and all announced bytes arrived
};

class TcpPrinterStandIn {
 public:
  explicit TcpPrinterStandIn(PrinterReply reply);

  uint16_t Port() const { return listener_.Port(); }
  bool WaitForJobs(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
    return listener_.WaitForHandled(count, timeout);
  }
  std::vector<PrinterJob> Jobs() const;

 private:
  void Serve(int fd, const std::atomic<bool>& stop);

  PrinterReply reply_;
  mutable std::mutex mutex_;
  std::vector<PrinterJob> jobs_;
  LoopbackListener listener_;  // last: stops before the members it uses go
};

}  // namespace kest::test
