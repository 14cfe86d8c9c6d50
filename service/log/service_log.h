#pragma once
// The service's leveled log: texts are queued by any thread and appended once a second by the
// main loop to the day's file "Logs/<year>-<mm>-<dd>.log" in the program folder; start-up errors go
// straight to "Logs/error.log". Lines are "[hh:mm:ss] text" in UTF-8; texts bring their own line
// breaks.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/clock/clock.h"

namespace kest::service {

// Levels the service's texts are logged at.
inline constexpr int kLogAlways = 0;
inline constexpr int kLogDataChannel = 5;
inline constexpr int kDefaultLogLevel = 5;

// What the queue may hold while the day's file cannot be written (UTF-16 text bytes).
inline constexpr size_t kMaxQueuedLogBytes = size_t{8} << 20;
// How much of outside data (a refused job's records, a link message) a log text shows.
inline constexpr size_t kLoggedDataBytes = 2048;

using LocalClock = std::function<kest::clock::LocalTime()>;
kest::clock::LocalTime LocalNow();

class ServiceLog {
 public:
  explicit ServiceLog(std::string programFolder, int level = kDefaultLogLevel, LocalClock clock = LocalNow,
                      size_t maxQueuedBytes = kMaxQueuedLogBytes);
  ServiceLog(const ServiceLog&) = delete;
  ServiceLog& operator=(const ServiceLog&) = delete;

  void SetLevel(int level) { level_.store(level); }
  int Level() const { return level_.load(); }
  bool Qualifies(int level) const { return level <= level_.load(); }

  // Queues a copy of the text when its level qualifies and the queue has room for it; a text
  // without room is dropped and counted, and the next flush that succeeds says how many were.
  void LogText(int level, std::u16string text);
  // The same for a text built from a format: cut to 1024 units like the formatter's buffer.
  void LogFormatted(int level, std::u16string text);

  // Appends every queued text to the day's file, stamped with one reading of the clock. When the
  // file cannot be written the texts stay queued for the next flush. True when the queue is empty
  // afterwards.
  bool FlushLogQueue();
  size_t QueuedCount() const;

  const std::string& ProgramFolder() const { return programFolder_; }

 private:
  std::string programFolder_;
  std::atomic<int> level_;
  LocalClock clock_;
  const size_t maxQueuedBytes_;
  mutable std::mutex lock_;
  std::deque<std::u16string> queue_;
  size_t queuedBytes_ = 0;
  size_t dropped_ = 0;
};

// Appends one stamped line to "Logs/error.log" at once; a text that cannot be written is lost.
void WriteErrorLog(const std::string& programFolder, const std::u16string& text,
                   const LocalClock& clock = LocalNow);

// A decimal number as UTF-16 text, for building log texts and messages.
std::u16string DecimalText(int64_t value);

// UTF-8 data from outside as a log text: whole when it has at most maxBytes, else its first
// characters within maxBytes followed by its size in bytes.
std::u16string DataExcerpt(std::string_view data, size_t maxBytes = kLoggedDataBytes);

// "Logs" in the program folder, and the two file names in it.
std::string LogFolder(const std::string& programFolder);
std::string DailyLogPath(const std::string& programFolder, const kest::clock::LocalTime& time);
std::string ErrorLogPath(const std::string& programFolder);

}  // namespace kest::service
