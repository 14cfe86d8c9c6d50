/*
 * Checks date parsing, two formatters and calendar arithmetic. Most tests run a round trip: Parse
 * turns text into a time value, At or Local splits it into local date fields, and a formatter
 * turns those into text again. Expected values can thus be written as wall clock dates instead of
 * raw counts. Both formatters work on runs of pattern letters, but they have different tokens and
 * different rules for literals. Failure tests preset their outputs to show what a refused call
 * leaves behind.
 */
#include "common/datetime/date_time.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

int64_t Parse(const char* text) {
  // A failed parse leaves its target alone, so -7 would come back; being negative, it is also
  // refused by SetTime.
  int64_t time = -7;
  EXPECT_TRUE(ParseDateTime(text, &time)) << text;
  return time;
}

DateTime At(const char* text) {
  DateTime value;
  EXPECT_TRUE(value.SetTime(Parse(text))) << text;
  return value;
}

// The local date of a time as "yyyy-MM-dd HH:mm:ss".
std::string Local(int64_t time) {
  DateTime value;
  std::string out;
  // The fields must be filled before they are formatted, hence the order of the two calls. A
  // failure gives a text that matches no expected date, so the comparison in the test reports it.
  if (!value.SetTime(time) || !value.Format("yyyy-MM-dd HH:mm:ss", "en-us", out)) return "invalid";
  return out;
}

std::string Formatted(const DateTime& value, const char* format, const char* locale = "zh-ch") {
  std::string out;
  EXPECT_TRUE(value.Format(format, locale, out)) << format;
  return out;
}

TEST(DateTimeFormat, TokensInBothLanguages) {
  const DateTime value = At("2024-03-05 14:07:09");  // a Tuesday
  struct Case {
    const char* format;
    const char* locale;
    const char* expected;
  };
  // Longer runs do not fail: beyond the longest name form the full name is used (MMMMM gives
  // March), hour, minute and second runs stay at two digits (HHH gives 14), and long year and
  // day-of-year runs are padded with zeros (yyyyyy gives 002024).
  const Case cases[] = {
      {"yyyy-MM-dd HH:mm:ss", "en-us", "2024-03-05 14:07:09"},
      {"yy/M/d h:m:s tt", "en-us", "24/3/5 2:7:9 PM"},
      {"MMMM dddd", "zh-ch", "三月 星期二"},
      {"MMM ddd", "en-us", "Mar Tue"},
      {"MMMMM dddddd", "en-us", "March Tuesday"},
      {"MMM ddd t", "zh-ch", "3月 周二 下"},
      {"MMM", "EN-US", "3月"},  // the locale is compared exactly
      {"y yyy yyyyyy", "en-us", "24 2024 002024"},
      {"hh HHH mmm sss", "en-us", "02 14 07 09"},
      {"j jjj jjjjj", "en-us", "65 065 00065"},  // 5 March of a leap year is day 65
      {"Date: yyyy", "en-us", "DaPe: 2024"},     // t is a pattern letter; D, a and e are not
  };
  for (const Case& c : cases) EXPECT_EQ(Formatted(value, c.format, c.locale), c.expected) << c.format;
}

TEST(DateTimeFormat, TwelveHourClockAtNoonAndMidnight) {
  const DateTime noon = At("2024-03-05 12:00:00");
  // Hours 0 and 12 are both shown as 12, and noon already belongs to the second half of the day.
  EXPECT_EQ(Formatted(noon, "h tt", "en-us"), "12 PM");
  EXPECT_EQ(Formatted(noon, "h tt"), "12 下午");
  const DateTime night = At("2024-03-05 00:30:00");
  EXPECT_EQ(Formatted(night, "h:mm t", "en-us"), "12:30 A");
  EXPECT_EQ(Formatted(night, "tt"), "上午");
}

TEST(DateTimeFormat, QuotesAndBackslashMakeLiterals) {
  const DateTime value = At("2024-03-05 14:07:09");
  EXPECT_EQ(Formatted(value, "'HH'"), "HH");
  EXPECT_EQ(Formatted(value, "\"at\" HH"), "at 14");
  EXPECT_EQ(Formatted(value, "\\yyyy"), "yyyy");   // the letters after the escaped one join it
  EXPECT_EQ(Formatted(value, "yy\\yy"), "24yy");
  // The pattern is 'a\'b': inside quotes a backslash makes the next quote part of the text instead
  // of the end of the run.
  EXPECT_EQ(Formatted(value, "'a\\'b'"), "a'b");
  EXPECT_EQ(Formatted(value, "''HH"), "14");      // an empty pair writes nothing
  EXPECT_EQ(Formatted(value, "HH'h'HH"), "14h14");  // a closing quote ends the run
}

TEST(DateTimeFormat, Fractions) {
  DateTime value = At("2024-03-05 14:07:09");
  // Set by hand because the parsed text has no fraction. A tick is one ten-millionth of a second,
  // and a run of f takes leading digits of the seven-digit, zero-padded value: 5 is 0000005, so
  // fff gives 000.
  value.ticks = 1234567;
  EXPECT_EQ(Formatted(value, "f ff fff fffffff"), "1 12 123 1234567");
  value.ticks = 5;
  EXPECT_EQ(Formatted(value, "fff.fffffff"), "000.0000005");
}

TEST(DateTimeFormat, WeekOfYear) {
  // 2015 starts on a Thursday: 1-4 January are week 0, Monday 5 January starts week 1.
  EXPECT_EQ(At("2015-01-01").weekOfYear, 0);
  EXPECT_EQ(At("2015-01-04").weekOfYear, 0);
  EXPECT_EQ(At("2015-01-05").weekOfYear, 1);
  // 2017 starts on a Sunday: 1-7 January are week 0, Sunday 8 January starts week 1.
  EXPECT_EQ(At("2017-01-07").weekOfYear, 0);
  EXPECT_EQ(At("2017-01-08").weekOfYear, 1);
  const DateTime wednesday = At("2017-03-01");  // day of year 59: 8 weeks and 3 days
  EXPECT_EQ(wednesday.weekOfYear, 8);
  // One and two letters print the week number itself, 8 and 08, while the runs of three and five
  // letters print one more, 9 and 009.
  EXPECT_EQ(Formatted(wednesday, "W WW WWW WWWWW"), "8 08 9 009");
  // The week changes between these two days. Monday 5 January is day 4 counted from zero; day 59
  // is 55 days later, 7 full weeks after week 1 began, so week 8. Day 60 completes the eighth and
  // gives week 9.
  EXPECT_EQ(At("2015-03-01").weekOfYear, 8);  // Sunday, day 59
  EXPECT_EQ(At("2015-03-02").weekOfYear, 9);  // Monday, day 60
}

TEST(DateTimeFormat, Failures) {
  const DateTime value = At("2024-03-05 14:07:09");
  std::string out = "kept";
  // An open quote, a lone backslash at the end, and an empty or null format are all refused before
  // any output is produced.
  EXPECT_FALSE(value.Format("'HH", "en-us", out));
  EXPECT_FALSE(value.Format("HH\\", "en-us", out));
  EXPECT_FALSE(value.Format("'a\\", "en-us", out));
  EXPECT_FALSE(value.Format("", "en-us", out));
  EXPECT_FALSE(value.Format(nullptr, "en-us", out));
  EXPECT_EQ(out, "kept");  // tokenizing failed: nothing written
  // Seven digits are all a fraction has, so a run of eight f fails, but only when its turn to be
  // written comes.
  EXPECT_FALSE(value.Format("yyyy-ffffffff", "en-us", out));
  EXPECT_EQ(out, "2024-");  // the tokens before the failing one stay
  // An unset value has month 0, which has no name, so the name tokens fail while the numeric M
  // simply prints 0.
  const DateTime unset;
  EXPECT_FALSE(unset.Format("MMM", "en-us", out));
  EXPECT_FALSE(unset.Format("MMMM", "zh-ch", out));
  EXPECT_TRUE(unset.Format("yyyy M", "en-us", out));
  EXPECT_EQ(out, "1900 0");
}

TEST(DateTimeSetTime, FillsFieldsAndRefusesUnrepresentableTimes) {
  const DateTime value = At("2024-12-31 23:59:58");
  EXPECT_EQ(value.year, 2024);
  EXPECT_EQ(value.month, 12);
  EXPECT_EQ(value.day, 31);
  // Weekdays count from Sunday as 0, so this Tuesday is 2. The day of the year also counts from
  // zero: the last day of a leap year is 365, not 366.
  EXPECT_EQ(value.weekday, 2);
  EXPECT_EQ(value.dayOfYear, 365);
  EXPECT_EQ(value.second, 58);
  EXPECT_GE(value.ticks, 0);
  EXPECT_LT(value.ticks, 10000000);
  DateTime copy = value;
  // A refused time leaves every checked field as it was, so the object stays usable.
  EXPECT_FALSE(copy.SetTime(-1));
  EXPECT_FALSE(copy.SetTime(INT64_MAX));
  EXPECT_EQ(copy.time, value.time);
  EXPECT_EQ(copy.year, 2024);
  DateTime now;
  EXPECT_TRUE(now.SetNow());
  EXPECT_GE(now.year, 2024);
}

TEST(DateTimeParse, FindsDatesInsideText) {
  EXPECT_EQ(Local(Parse("made on 2024/3/5 in plant 7")), "2024-03-05 00:00:00");
  // The trailing Z has no effect: the digits are taken as local time, without a shift from UTC.
  EXPECT_EQ(Local(Parse("ts=2024-03-05T08:09:10Z")), "2024-03-05 08:09:10");
  EXPECT_EQ(Local(Parse("生产日期2024年3月5日 8时9分10秒批次")), "2024-03-05 08:09:10");
  EXPECT_EQ(Local(Parse("生产日期：2024年3月5日")), "2024-03-05 00:00:00");
  EXPECT_EQ(Local(Parse("2024.3.5 8:9:10")), "2024-03-05 08:09:10");
  // A date with time wins over an earlier date without one.
  EXPECT_EQ(Local(Parse("2020-1-1 then 2024-03-05 08:09:10")), "2024-03-05 08:09:10");
  // A day of three digits: the date-only form takes the first two.
  EXPECT_EQ(Local(Parse("2024-03-123")), "2024-03-12 00:00:00");
  // Leading zeros do not spoil the year: 0002024 is read as 2024.
  EXPECT_EQ(Local(Parse("0002024-03-05")), "2024-03-05 00:00:00");
}

TEST(DateTimeParse, FieldsRollOver) {
  // Fields beyond their range carry into the next larger one: month 13 becomes January of the next
  // year and hour 24 the next midnight. Day 0 goes the other way, to the last day of the month
  // before, so 2024-04-00 is 31 March.
  EXPECT_EQ(Local(Parse("2024.13.01")), "2025-01-01 00:00:00");
  EXPECT_EQ(Local(Parse("2023-02-29")), "2023-03-01 00:00:00");
  EXPECT_EQ(Local(Parse("2024-02-30")), "2024-03-01 00:00:00");
  EXPECT_EQ(Local(Parse("2024-01-31 24:00:00")), "2024-02-01 00:00:00");
  EXPECT_EQ(Local(Parse("2024-04-00")), "2024-03-31 00:00:00");
}

TEST(DateTimeParse, RefusesTextWithoutRepresentableDate) {
  // The preset 42 has to survive every refusal below.
  int64_t time = 42;
  EXPECT_FALSE(ParseDateTime("no date here 2024-3", &time));
  EXPECT_FALSE(ParseDateTime("2024-003-05", &time));  // month of three digits
  EXPECT_FALSE(ParseDateTime("", &time));
  EXPECT_FALSE(ParseDateTime(nullptr, &time));
  EXPECT_FALSE(ParseDateTime("1969-06-01", &time));  // before the representable range
  EXPECT_FALSE(ParseDateTime("3001-06-01", &time));
  EXPECT_FALSE(ParseDateTime("99999999999999-1-1", &time));
  EXPECT_EQ(time, 42);
  // The target is optional, so a null pointer can be used just to ask whether the text holds a
  // date.
  EXPECT_TRUE(ParseDateTime("2024-03-05", nullptr));
}

TEST(DateTimeArithmetic, LeapYears) {
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_TRUE(IsLeapYear(2000));
  // Century years are leap years only when 400 divides them, which separates 1900 from 2000.
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2023));
}

TEST(DateTimeArithmetic, MonthEndsAndLeapDays) {
  struct Case {
    const char* from;
    bool years;
    int count;
    const char* expected;
  };
  // A day that February lacks is moved back to its last day, both for years and for months. Counts
  // may cross years in either direction: 14 months after November 2024 is January 2026, and 25
  // months before January 2024 is December 2021.
  const Case cases[] = {
      {"2024-02-29 10:11:12", true, 1, "2025-02-28 10:11:12"},
      {"2024-02-29 10:11:12", true, 4, "2028-02-29 10:11:12"},
      {"2024-02-29 10:11:12", true, -1, "2023-02-28 10:11:12"},
      {"2024-03-31 00:00:00", true, 1, "2025-03-31 00:00:00"},
      {"2025-01-31 00:00:00", false, 1, "2025-02-28 00:00:00"},
      {"2024-01-31 00:00:00", false, 1, "2024-02-29 00:00:00"},
      {"2025-01-31 00:00:00", false, 3, "2025-05-01 00:00:00"},  // 31 April rolls over
      {"2025-01-15 08:00:00", false, -1, "2024-12-15 08:00:00"},
      {"2025-03-31 00:00:00", false, -1, "2025-02-28 00:00:00"},
      {"2024-11-30 00:00:00", false, 14, "2026-01-30 00:00:00"},
      {"2024-01-30 00:00:00", false, -25, "2021-12-30 00:00:00"},
      {"2024-05-06 07:08:09", false, 0, "2024-05-06 07:08:09"},
  };
  for (const Case& c : cases) {
    int64_t result = 0;
    const int64_t from = Parse(c.from);
    ASSERT_TRUE(c.years ? AddYears(from, c.count, result) : AddMonths(from, c.count, result))
        << c.from << " " << c.count;
    EXPECT_EQ(Local(result), c.expected) << c.from << (c.years ? " years " : " months ") << c.count;
  }
}

TEST(DateTimeArithmetic, UnrepresentableResultsFail) {
  const int64_t from = Parse("2024-05-06");
  int64_t result = 0;
  EXPECT_FALSE(AddYears(from, -200, result));  // before 1900
  // On failure the result holds the start time rather than its old value; even a start that cannot
  // be converted, such as -5, is copied.
  EXPECT_EQ(result, from);
  EXPECT_FALSE(AddYears(from, 1000, result));  // past the representable range
  EXPECT_EQ(result, from);
  EXPECT_FALSE(AddMonths(from, INT_MIN, result));
  EXPECT_FALSE(AddYears(from, INT_MAX, result));
  EXPECT_FALSE(AddMonths(-5, 1, result));  // the start cannot be converted
  EXPECT_EQ(result, -5);
}

// Sets a time zone for one test and restores the previous one.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    const char* old = std::getenv("TZ");
    // Records whether TZ was set at all, since unset and empty are different states. The text is
    // copied because setenv may invalidate the pointer that getenv returned.
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("TZ", zone, 1);
    // Makes the C library's local time functions take up the new zone.
    tzset();
  }
  // Runs on early returns from a failed ASSERT too, so later tests get the former zone back.
  ~ZoneScope() {
    if (had_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

TEST(DateTimeArithmetic, WallClockTimeSurvivesDaylightSaving) {
  // Has to come before the first Parse, which already reads the text in the current zone. New York
  // is one hour further ahead in July than in January, so adding a fixed number of seconds would
  // move 07:08:09 by an hour.
  const ZoneScope zone("America/New_York");
  int64_t result = 0;
  ASSERT_TRUE(AddMonths(Parse("2024-01-15 07:08:09"), 6, result));
  EXPECT_EQ(Local(result), "2024-07-15 07:08:09");
  ASSERT_TRUE(AddYears(Parse("2024-07-15 07:08:09"), -1, result));
  EXPECT_EQ(Local(result), "2023-07-15 07:08:09");
  EXPECT_EQ(Local(Parse("2024-07-15 07:08:09")), "2024-07-15 07:08:09");
}

TEST(DateTimeMoment, OrdinalSuffixes) {
  // The numbers 11 to 13 take "th" in spite of their last digit, while 21 to 23 and 31 follow it
  // again.
  const std::pair<int, const char16_t*> cases[] = {
      {1, u"st"}, {2, u"nd"}, {3, u"rd"}, {4, u"th"},  {10, u"th"}, {11, u"th"},
      {12, u"th"}, {13, u"th"}, {21, u"st"}, {22, u"nd"}, {23, u"rd"}, {31, u"st"}};
  for (const auto& [day, suffix] : cases) EXPECT_EQ(OrdinalSuffix(day), suffix) << day;
}

std::u16string Moment(const char* date, const char16_t* format) {
  // The preset text shows that the output is replaced, not extended.
  std::u16string out = u"old";
  EXPECT_TRUE(FormatDateMoment(Parse(date), format, out));
  return out;
}

TEST(DateTimeMoment, Tokens) {
  EXPECT_EQ(Moment("2024-03-22", u"YYYY-MM-DD Do"), u"2024-03-22 22nd");
  EXPECT_EQ(Moment("2024-03-21", u"Do"), u"21st");
  EXPECT_EQ(Moment("2024-03-11", u"Do"), u"11th");
  EXPECT_EQ(Moment("2024-03-05 14:07:09", u"dddd, MMMM D YYYY h:mm:ss a"),
            u"Tuesday, March 5 2024 2:07:09 pm");
  EXPECT_EQ(Moment("2024-03-05 00:07:09", u"ddd MMM M d HH H hh A m s"),
            u"Tue Mar 3 2 00 0 12 AM 7 9");
  // YY is matched first and gives 24; a single Y is no token and is copied as it stands.
  EXPECT_EQ(Moment("2024-03-05", u"YYY"), u"24Y");
  // Letters are not protected: "Date" is the day, am/pm and "te".
  EXPECT_EQ(Moment("2024-03-05 09:00:00", u"Date"), u"5amte");
  // A value is never read as a later token (the month name holds M, a and h-free letters).
  EXPECT_EQ(Moment("2024-05-05", u"MMMM"), u"May");
  // An empty format succeeds here and clears the output, whereas DateTime::Format refuses one.
  EXPECT_EQ(Moment("2024-05-05", u""), u"");
}

TEST(DateTimeMoment, Failures) {
  std::u16string out = u"old";
  // A null format and a time that cannot be converted are both refused before the output is
  // touched.
  EXPECT_FALSE(FormatDateMoment(Parse("2024-03-05"), nullptr, out));
  EXPECT_FALSE(FormatDateMoment(-1, u"YYYY", out));
  EXPECT_EQ(out, u"old");
}

}  // namespace
