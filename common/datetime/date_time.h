#pragma once
// Broken-down local date-time with a .NET-style pattern formatter, the date parser for print data,
// month and year arithmetic, and a moment-style formatter.

#include <cstdint>
#include <string>

struct DateTime {
  int64_t time = 0;  // seconds since 1970-01-01 00:00 UTC
  int year = 1900;
  int month = 0;  // 1-12; 0 until SetTime succeeds
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 0;     // 0 = Sunday
  int dayOfYear = 0;   // 0 = 1 January
  int weekOfYear = 0;  // 0 for the days before the first full week's start
  int ticks = 0;       // running sub-second counter in 100 ns, 0-9,999,999

  bool SetNow();
  // False, members unchanged, when the time cannot be converted to local time.
  bool SetTime(int64_t value);
  // Tokens: y M d H h m s f t j W; quotes and backslash make literals. The locale "en-us"
  // (exactly) selects English names, anything else Chinese. The output is UTF-8. A failure while
  // writing leaves the text written so far.
  bool Format(const char* format, const char* locale, std::string& out) const;
};

// Finds "y-m-d[ H:M:S]" (separators - / .) or "y年m月d日[ H时M分S秒]" anywhere in the text; fields
// roll over. False when no date is found or the date cannot be represented; the output is then
// unchanged. The output may be null.
bool ParseDateTime(const char* text, int64_t* time);

bool IsLeapYear(int year);

// The same local date and time count years / months later (count may be negative); a 29 February
// or a day past the end of February is limited to that February's last day. False, with the result
// set to the input, when the date cannot be converted or lies before 1900.
bool AddYears(int64_t time, int count, int64_t& result);
bool AddMonths(int64_t time, int count, int64_t& result);

std::u16string OrdinalSuffix(int day);

// Tokens MMMM MMM MM M Do DD D dddd ddd d YYYY YY A a HH H hh h mm m ss s, English names only;
// letters outside tokens are written as they stand. False for a null format or a time that cannot
// be converted.
bool FormatDateMoment(int64_t time, const char16_t* format, std::u16string& output);
