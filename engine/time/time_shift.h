#pragma once
// Moving a time by an amount of seconds, minutes, hours, days, weeks, months or years, with the
// unit names of format rules and scripts.

#include <cstdint>
#include <string_view>

namespace orvane {

enum TimeUnit : int {
  kUnitSecond = 0,
  kUnitMinute = 1,
  kUnitHour = 2,
  kUnitDay = 3,
  kUnitWeek = 4,
  kUnitMonth = 5,
  kUnitYear = 6,
  kUnitNone = -1,
};

// The unit of a UTF-8 name (A-Z compared as a-z): "秒" "second" "分钟" "minute" "小时" "hour"
// "天" "days" "周" "weeks" "月" "months" "年" "years" and the other spellings; kUnitNone for
// any other text.
int TimeUnitFromName(std::string_view name);

// Months and years through the local calendar (a February day limited to the month's end); every
// other unit, kUnitNone included, moves by amount x the unit's seconds. False when the calendar
// cannot hold the shifted date, the result does not fit 64 bits or a month or year amount does
// not fit an int.
bool ShiftTime(int64_t time, int64_t amount, int unit, int64_t& result);

}  // namespace orvane
