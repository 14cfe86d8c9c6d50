#include "service/log/service_log.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/codepage/codepage.h"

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

bool EnsureFolder(const std::string& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

// Appends the bytes in one write; false when the file cannot be opened or written.
bool AppendBytes(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  return written && closed;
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
  std::snprintf(name, sizeof name, "/%d-%02d-%02d.log", time.year, time.monthIndex + 1, time.day);
  return LogFolder(programFolder) + name;
}

std::string ErrorLogPath(const std::string& programFolder) { return LogFolder(programFolder) + "/error.log"; }

ServiceLog::ServiceLog(std::string programFolder, int level, LocalClock clock)
    : programFolder_(std::move(programFolder)), level_(level), clock_(std::move(clock)) {}

void ServiceLog::LogText(int level, std::u16string text) {
  if (!Qualifies(level)) return;
  std::lock_guard<std::mutex> hold(lock_);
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
  std::lock_guard<std::mutex> hold(lock_);
  if (queue_.empty()) return true;
  const kest::clock::LocalTime now = clock_();
  if (!EnsureFolder(LogFolder(programFolder_))) return false;
  const std::string stamp = Stamp(now);
  std::string bytes;
  for (const std::u16string& text : queue_) {
    bytes += stamp;
    bytes += kest::codepage::Utf16ToUtf8(text);
  }
  if (!AppendBytes(DailyLogPath(programFolder_, now), bytes)) return false;
  queue_.clear();
  return true;
}

void WriteErrorLog(const std::string& programFolder, const std::u16string& text, const LocalClock& clock) {
  const std::u16string cut = text.size() > kErrorTextChars ? text.substr(0, kErrorTextChars) : text;
  if (!EnsureFolder(LogFolder(programFolder))) return;
  AppendBytes(ErrorLogPath(programFolder), Stamp(clock()) + kest::codepage::Utf16ToUtf8(cut));
}

}  // namespace kest::service
