/*
 * Moves a timestamp along the local calendar: ShiftMonths breaks it into local fields, changes
 * year and month, and converts back, so the shift follows the calendar and not a fixed number of
 * seconds. AddYears passes its count times twelve.
 */
#include <climits>

#include "common/datetime/date_time.h"
#include "platform/clock/clock.h"

namespace {

// Shifts the local date by whole months, limits a February day to that February's last day and
// converts back.
bool ShiftMonths(int64_t time, int64_t months, int64_t& result) {
  result = time;
  if (months == 0) return true;
  kest::clock::LocalTime local;
  if (!kest::clock::ToLocalTime(time, local)) return false;
  const int64_t total = static_cast<int64_t>(local.monthIndex) + months;
  int64_t yearShift = total / 12;
  int64_t monthIndex = total % 12;
  // C++ division truncates toward zero, so a negative remainder borrows a year: January minus one
  // month gives total -1, then month index 11 and year shift -1.
  if (monthIndex < 0) {
    monthIndex += 12;
    --yearShift;
  }
  const int64_t year = local.year + yearShift;
  // Checked in 64 bits before the cast, so a huge shift cannot wrap into a valid year.
  if (year < 1900 || year > INT_MAX) return false;
  kest::clock::LocalTime shifted = local;
  shifted.year = static_cast<int>(year);
  shifted.monthIndex = static_cast<int>(monthIndex);
  shifted.weekday = 0;
  shifted.dayOfYear = 0;
  if (shifted.monthIndex == 1) {
    const int last = IsLeapYear(shifted.year) ? 29 : 28;
    if (shifted.day > last) shifted.day = last;
  }
  int64_t value = 0;
  if (!kest::clock::FromLocalTime(shifted, value)) return false;
  result = value;
  return true;
}

}  // namespace

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool AddYears(int64_t time, int count, int64_t& result) {
  return ShiftMonths(time, static_cast<int64_t>(count) * 12, result);
}

bool AddMonths(int64_t time, int count, int64_t& result) {
  return ShiftMonths(time, count, result);
}
