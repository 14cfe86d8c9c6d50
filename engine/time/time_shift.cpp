/*
 * Translates unit names to unit numbers and moves a time by an amount of such a unit. Months and
 * years vary in length, so they go through the calendar functions, while the other units become a
 * fixed number of seconds. The product and the sum are both checked for 64-bit overflow.
 */
#include "engine/time/time_shift.h"

#include <limits>
#include <string>

#include "common/datetime/date_time.h"

namespace orvane {

namespace {

struct UnitName {
  std::string_view name;
  int unit;
};

// Latin names must be lower case here, because the lookup lowers the text before comparing.
constexpr UnitName kUnitNames[] = {
    {"秒", kUnitSecond},   {"秒钟", kUnitSecond}, {"second", kUnitSecond}, {"seconds", kUnitSecond},
    {"分", kUnitMinute},   {"分钟", kUnitMinute}, {"minute", kUnitMinute}, {"minutes", kUnitMinute},
    {"时", kUnitHour},     {"小时", kUnitHour},   {"hour", kUnitHour},
    {"天", kUnitDay},      {"日", kUnitDay},      {"day", kUnitDay},       {"days", kUnitDay},
    {"周", kUnitWeek},     {"星期", kUnitWeek},   {"week", kUnitWeek},     {"weeks", kUnitWeek},
    {"月", kUnitMonth},    {"month", kUnitMonth}, {"months", kUnitMonth},
    {"年", kUnitYear},     {"year", kUnitYear},   {"years", kUnitYear},
};

int64_t SecondsPerUnit(int unit) {
  switch (unit) {
    case kUnitMinute: return 60;
    case kUnitHour: return 3600;
    case kUnitDay: return 86400;
    case kUnitWeek: return 7 * 86400;
    default: return 1;
  }
}

}  // namespace

int TimeUnitFromName(std::string_view name) {
  std::string lowered(name);
  for (char& c : lowered) {
    // The UTF-8 bytes of the Chinese names lie outside A-Z and pass unchanged.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (const UnitName& entry : kUnitNames) {
    if (entry.name == lowered) return entry.unit;
  }
  return kUnitNone;
}

bool ShiftTime(int64_t time, int64_t amount, int unit, int64_t& result) {
  if (unit == kUnitMonth || unit == kUnitYear) {
    // Tested before the cast, which would otherwise cut a large amount down to a wrong count.
    if (amount < std::numeric_limits<int>::min() || amount > std::numeric_limits<int>::max()) return false;
    const int count = static_cast<int>(amount);
    return unit == kUnitMonth ? AddMonths(time, count, result) : AddYears(time, count, result);
  }
  int64_t seconds = 0;
  // Two weeks give 2 x 604800 = 1209600 seconds.
  if (__builtin_mul_overflow(amount, SecondsPerUnit(unit), &seconds)) return false;
  return !__builtin_add_overflow(time, seconds, &result);
}

}  // namespace orvane
