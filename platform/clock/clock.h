#pragma once
// Wall-clock time in the local time zone and a monotonic sub-second counter.

#include <cstdint>

namespace kest::clock {

// Broken-down local time. Whether daylight-saving time applies is decided by the time zone rules.
struct LocalTime {
  int year = 1900;     // full year
  int monthIndex = 0;  // 0 = January
  int day = 1;         // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 0;    // 0 = Sunday; filled by ToLocalTime only
  int dayOfYear = 0;  // 0 = 1 January; filled by ToLocalTime only
};

// Times this layer converts: 1970-01-01 00:00:00 UTC to 3000-12-31 23:59:59 UTC; earlier and later
// values fail, so date arithmetic stays inside the range the formatters handle.
inline constexpr int64_t kMinTime = 0;
inline constexpr int64_t kMaxTime = 32535215999;

// Seconds since 1970-01-01 00:00 UTC.
int64_t CurrentTime();

// False outside the range above.
bool ToLocalTime(int64_t time, LocalTime& out);

// Out-of-range fields roll over (31 April is 1 May). False when the result is outside the range.
bool FromLocalTime(const LocalTime& local, int64_t& time);

// Nanoseconds of a monotonic counter with an arbitrary origin.
int64_t MonotonicNanoseconds();

// Processor time the calling thread has used, in nanoseconds.
int64_t ThreadCpuNanoseconds();

}  // namespace kest::clock
