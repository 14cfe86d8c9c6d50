/*
 * Buffers log texts in memory under one mutex and writes them out in a single append when flushed.
 * Logging only filters, measures and queues; the clock is read by the flush, so a stamp shows when
 * a text was flushed, not when it was logged. The byte total queuedBytes_ moves with the queue and
 * bounds it, and texts refused for lack of room are counted for the flush to report. The error log
 * bypasses the queue and its level filter.
 */
#include "service/log/service_log.h"

#include <cstdio>

#include "platform/codepage/codepage.h"
#include "platform/fs/append_file.h"
#include "platform/fs/file_modes.h"

namespace kest::service {

namespace {

constexpr size_t kFormattedChars = 1024;
constexpr size_t kErrorTextChars = 499;

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string Stamp(const kest::clock::LocalTime& time) {
  return "[" + TwoDigits(time.hour) + ":" + TwoDigits(time.minute) + ":" + TwoDigits(time.second) + "] ";
}

// Only the service reads its logs: they may hold parts of print data.
bool AppendToLog(const std::string& programFolder, const std::string& path, const std::string& bytes) {
  return kest::fs::MakeFolder(LogFolder(programFolder), kest::fs::kOwnerOnlyFolder) &&
         kest::fs::AppendToFile(path, bytes, kest::fs::kOwnerOnlyFile);
}

size_t TextBytes(const std::u16string& text) { return text.size() * sizeof(char16_t); }

std::u16string DroppedText(size_t count) {
  return u"日志队列已满: " + DecimalText(static_cast<int64_t>(count)) + u"条日志未能写入\r\n";
}

}  // namespace

kest::clock::LocalTime LocalNow() {
  kest::clock::LocalTime time;
  kest::clock::ToLocalTime(kest::clock::CurrentTime(), time);
  return time;
}

std::u16string DecimalText(int64_t value) {
  const std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

std::string LogFolder(const std::string& programFolder) { return programFolder + "/Logs"; }

std::string DailyLogPath(const std::string& programFolder, const kest::clock::LocalTime& time) {
  char name[64];
  // monthIndex counts from 0, so index 0 is written as 01.
  std::snprintf(name, sizeof name, "/%d-%02d-%02d.log", time.year, time.monthIndex + 1, time.day);
  return LogFolder(programFolder) + name;
}

std::string ErrorLogPath(const std::string& programFolder) { return LogFolder(programFolder) + "/error.log"; }

std::u16string DataExcerpt(std::string_view data, size_t maxBytes) {
  if (data.size() <= maxBytes) return kest::codepage::Utf8ToUtf16(data);
  // With maxBytes 4 and two three-byte characters, cut starts at 4 on a continuation byte and
  // steps back to 3, where the second character begins; the result is the first character plus
  // "…（共6字节）". Reading data[cut] is in range because data is longer than maxBytes here.
  size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(data[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return kest::codepage::Utf8ToUtf16(data.substr(0, cut)) + u"…（共" +
         DecimalText(static_cast<int64_t>(data.size())) + u"字节）";
}

ServiceLog::ServiceLog(std::string programFolder, int level, LocalClock clock, size_t maxQueuedBytes)
    : programFolder_(std::move(programFolder)), level_(level), clock_(std::move(clock)),
      maxQueuedBytes_(maxQueuedBytes) {}

void ServiceLog::LogText(int level, std::u16string text) {
  if (!Qualifies(level)) return;
  std::lock_guard<std::mutex> hold(lock_);
  // queuedBytes_ never exceeds maxQueuedBytes_, so the unsigned subtraction cannot wrap. With 100
  // bytes allowed and 90 queued, a text of 5 units fits and one of 6 is dropped.
  if (TextBytes(text) > maxQueuedBytes_ - queuedBytes_) {
    ++dropped_;
    return;
  }
  queuedBytes_ += TextBytes(text);
  queue_.push_back(std::move(text));
}

void ServiceLog::LogFormatted(int level, std::u16string text) {
  if (text.size() > kFormattedChars) text.resize(kFormattedChars);
  LogText(level, std::move(text));
}

size_t ServiceLog::QueuedCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return queue_.size();
}

bool ServiceLog::FlushLogQueue() {
  // Held through the write, so no text can slip in between building bytes and clearing the queue
  // and be lost unwritten.
  std::lock_guard<std::mutex> hold(lock_);
  // dropped_ is tested too because a text larger than the whole limit is refused even while the
  // queue is empty.
  if (queue_.empty() && dropped_ == 0) return true;
  const kest::clock::LocalTime now = clock_();
  const std::string stamp = Stamp(now);
  std::string bytes;
  for (const std::u16string& text : queue_) {
    bytes += stamp;
    bytes += kest::codepage::Utf16ToUtf8(text);
  }
  if (dropped_ > 0) bytes += stamp + kest::codepage::Utf16ToUtf8(DroppedText(dropped_));
  if (!AppendToLog(programFolder_, DailyLogPath(programFolder_, now), bytes)) return false;
  queue_.clear();
  queuedBytes_ = 0;
  dropped_ = 0;
  return true;
}

void WriteErrorLog(const std::string& programFolder, const std::u16string& text, const LocalClock& clock) {
  const std::u16string cut = text.size() > kErrorTextChars ? text.substr(0, kErrorTextChars) : text;
  AppendToLog(programFolder, ErrorLogPath(programFolder), Stamp(clock()) + kest::codepage::Utf16ToUtf8(cut));
}

}  // namespace kest::service
