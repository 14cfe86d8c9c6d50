/*
 * Reads the system clocks and converts between epoch seconds and local broken-down time. Both
 * conversions enforce kMinTime to kMaxTime, ToLocalTime on its input and FromLocalTime on the
 * result of mktime, and write their output only on success.
 */
#include "platform/clock/clock.h"

#include <chrono>
#include <climits>
#include <ctime>

namespace kest::clock {

int64_t CurrentTime() {
  return static_cast<int64_t>(std::time(nullptr));
}

bool ToLocalTime(int64_t time, LocalTime& out) {
  if (time < kMinTime || time > kMaxTime) return false;
  const std::time_t value = static_cast<std::time_t>(time);
  std::tm tm{};
  // The reentrant form fills the caller's own tm, so concurrent calls do not overwrite each
  // other's result.
  if (localtime_r(&value, &tm) == nullptr) return false;
  // tm_year counts from 1900, so 124 becomes 2024.
  out.year = tm.tm_year + 1900;
  out.monthIndex = tm.tm_mon;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  out.weekday = tm.tm_wday;
  out.dayOfYear = tm.tm_yday;
  return true;
}

bool FromLocalTime(const LocalTime& local, int64_t& time) {
  // Widened before subtracting, since a year near INT_MIN would overflow an int.
  const int64_t yearsSince1900 = static_cast<int64_t>(local.year) - 1900;
  if (yearsSince1900 < INT_MIN || yearsSince1900 > INT_MAX) return false;
  std::tm tm{};
  tm.tm_year = static_cast<int>(yearsSince1900);
  tm.tm_mon = local.monthIndex;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  tm.tm_isdst = -1;  // a summer date keeps its wall-clock time
  const std::time_t result = std::mktime(&tm);
  // mktime gives -1 both for failure and for one second before the epoch; both are out of range.
  if (result < kMinTime || result > kMaxTime) return false;
  time = static_cast<int64_t>(result);
  return true;
}

int64_t MonotonicNanoseconds() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
}

int64_t ThreadCpuNanoseconds() {
  timespec now{};
  // A failed read gives 0, which callers cannot tell from a thread that has used no time.
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0;
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace kest::clock
