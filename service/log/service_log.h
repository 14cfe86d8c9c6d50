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

#include "platform/clock/clock.h"

namespace kest::service {

// Levels the service's texts are logged at.
inline constexpr int kLogAlways = 0;
inline constexpr int kLogDataChannel = 5;
inline constexpr int kDefaultLogLevel = 5;

using LocalClock = std::function<kest::clock::LocalTime()>;
kest::clock::LocalTime LocalNow();

class ServiceLog {
 public:
  explicit ServiceLog(std::string programFolder, int level = kDefaultLogLevel, LocalClock clock = LocalNow);
  ServiceLog(const ServiceLog&) = delete;
  ServiceLog& operator=(const ServiceLog&) = delete;

  void SetLevel(int level) { level_.store(level); }
  int Level() const { return level_.load(); }
  bool Qualifies(int level) const { return level <= level_.load(); }

  // Queues a copy of the text when its level qualifies.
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
  mutable std::mutex lock_;
  std::deque<std::u16string> queue_;
};

// Appends one stamped line to "Logs/error.log" at once; a text that cannot be written is lost.
void WriteErrorLog(const std::string& programFolder, const std::u16string& text,
                   const LocalClock& clock = LocalNow);

// A decimal number as UTF-16 text, for building log texts and messages.
std::u16string DecimalText(int64_t value);

// "Logs" in the program folder, and the two file names in it.
std::string LogFolder(const std::string& programFolder);
std::string DailyLogPath(const std::string& programFolder, const kest::clock::LocalTime& time);
std::string ErrorLogPath(const std::string& programFolder);

}  // namespace kest::service
