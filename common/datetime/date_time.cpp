/*
 * Fills a DateTime from a timestamp: SetTime converts it to local fields, then derives the week
 * number from them, and takes the ticks from the monotonic clock, not from the timestamp.
 */
#include "common/datetime/date_time.h"

#include "platform/clock/clock.h"

namespace {

// Monday 1 ... Sunday 7.
int IsoWeekday(int weekday) {
  return weekday == 0 ? 7 : weekday;
}

int WeekOfYear(int dayOfYear, int weekday) {
  const int rest = dayOfYear % 7;
  int week = dayOfYear / 7;
  if (rest > 0 && IsoWeekday(weekday) < rest) ++week;
  return week;
}

int RunningTicks() {
  constexpr int64_t kTicksPerSecond = 10000000;
  // Dividing by 100 gives 100 ns units; the remainder keeps them below one second.
  return static_cast<int>((kest::clock::MonotonicNanoseconds() / 100) % kTicksPerSecond);
}

}  // namespace

bool DateTime::SetNow() {
  return SetTime(kest::clock::CurrentTime());
}

bool DateTime::SetTime(int64_t value) {
  kest::clock::LocalTime local;
  if (!kest::clock::ToLocalTime(value, local)) return false;
  time = value;
  year = local.year;
  month = local.monthIndex + 1;
  day = local.day;
  hour = local.hour;
  minute = local.minute;
  second = local.second;
  weekday = local.weekday;
  dayOfYear = local.dayOfYear;
  weekOfYear = WeekOfYear(dayOfYear, weekday);
  ticks = RunningTicks();
  return true;
}
