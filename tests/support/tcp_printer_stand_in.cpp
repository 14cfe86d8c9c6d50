/*
 * Plays the printer's side of one connection: reads a job, records it, then answers as the
 * scripted reply kind says. The listener runs Serve, while Jobs gives the test a copy under the
 * same mutex.
 */
#include "tests/support/tcp_printer_stand_in.h"

#include <cstring>
#include <thread>

namespace kest::test {

// The code goes first, low byte first: 258 becomes 02 01 00 00. Text beyond 100 bytes is cut.
std::string PrinterReply::Bytes() const {
  std::string bytes(104, '\0');
  const auto value = static_cast<uint32_t>(code);
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
  std::memcpy(bytes.data() + 4, text.data(), std::min<size_t>(text.size(), 100));
  return bytes;
}

TcpPrinterStandIn::TcpPrinterStandIn(PrinterReply reply)
    : reply_(std::move(reply)), listener_([this](int fd, const std::atomic<bool>& stop) { Serve(fd, stop); }) {}

std::vector<PrinterJob> TcpPrinterStandIn::Jobs() const {
  std::lock_guard lock(mutex_);
  return jobs_;
}

void TcpPrinterStandIn::Serve(int fd, const std::atomic<bool>& stop) {
  PrinterJob job;
  if (ReadExact(fd, 8, job.header, stop)) {
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= uint32_t{static_cast<uint8_t>(job.header[4 + i])} << (8 * i);
    // An announced length above 64 MiB is not read; the job then stays incomplete.
    job.complete = length <= (64u << 20) && ReadExact(fd, length, job.commands, stop);
  }
  {
    // Recorded before the reply, even when incomplete, so a client that has its answer finds the
    // job in Jobs().
    std::lock_guard lock(mutex_);
    jobs_.push_back(job);
  }
  const std::string reply = reply_.Bytes();
  switch (reply_.kind) {
    case PrinterReply::Kind::kWhole:
      WriteAll(fd, reply);
      break;
    case PrinterReply::Kind::kPieces:
      // 3 + 50 + 51 = 104 bytes; the first cut falls inside the four-byte code.
      for (const auto& [at, size] : {std::pair<size_t, size_t>{0, 3}, {3, 50}, {53, 51}}) {
        WriteAll(fd, reply.substr(at, size));
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
      }
      break;
    case PrinterReply::Kind::kShort:
      WriteAll(fd, reply.substr(0, 52));
      break;
    case PrinterReply::Kind::kClose:
      break;
    case PrinterReply::Kind::kSilent:
      WaitForPeerClose(fd, stop);
      break;
  }
}

}  // namespace kest::test
