/*
 * Exercises LFXFormatDate from JSON rule to finished text. FormatRecord is the common path: it
 * loads a rule, parses a record, formats member "d" and turns a refusal at either stage into a
 * marker string. Shifts of a fixed length are checked by adding seconds to the time from Local and
 * rendering the sum with Formatted, while month and year shifts, which follow the calendar, are
 * compared with written-out dates.
 */
#include "engine/format/format_date.h"

#include <gtest/gtest.h>

#include "common/datetime/date_time.h"
#include "tests/engine/test_json.h"
#include "tests/engine/fake_data_store.h"

namespace orvane {
namespace {

using orvane::testing::Parse;

int64_t Local(const char* text) {
  int64_t time = 0;
  EXPECT_TRUE(ParseDateTime(text, &time)) << text;
  return time;
}

// Copies byte by byte into UTF-16, which is right for ASCII output such as the default pattern of
// digits, but would split a Chinese month name into separate bytes.
std::u16string Formatted(int64_t time, const char* pattern = "yyyy-MM-dd HH:mm:ss") {
  DateTime date;
  EXPECT_TRUE(date.SetTime(time));
  std::string text;
  EXPECT_TRUE(date.Format(pattern, "zh-ch", text));
  return std::u16string(text.begin(), text.end());
}

// The item's text for a record, or "<failed>" / "<not loaded>".
std::u16string FormatRecord(const std::string& format, const std::string& record, LuaData* data = nullptr) {
  LFXFormatDate item;
  if (!item.Load(format)) return u"<not loaded>";
  std::u16string out;
  return item.Format(data, "d", Parse(record), out, 0) ? out : u"<failed>";
}

constexpr char kDay[] = R"({"d":"2024-03-05 14:07:09"})";

TEST(FormatDate, LoadRules) {
  // A rule needs a non-empty "format": even "system" on its own is refused.
  for (const char* text : {"", "[]", "null", "{}", R"({"format":""})", R"({"system":true})"}) {
    LFXFormatDate item;
    EXPECT_FALSE(item.Load(text)) << text;
  }
  LFXFormatDate item;
  ASSERT_TRUE(item.Load(R"({"format":"yyyy","system":true,"lang":"en-us","offsetDate":true,"offsetValue":-2,)"
                        R"("offsetUnit":9,"offsetDataSource":"a","offsetUnitDataSource":"u","caseType":1})"));
  EXPECT_TRUE(item.system);
  EXPECT_EQ(item.lang, "en-us");
  EXPECT_TRUE(item.offsetDate);
  EXPECT_EQ(item.offsetValue, -2);
  EXPECT_EQ(item.offsetUnit, 9);
  EXPECT_EQ(item.offsetDataSource, "a");
  EXPECT_EQ(item.offsetUnitDataSource, "u");
  EXPECT_EQ(item.caseType, 1);

  // An offset needs all three keys with their types; its data sources come only with it.
  LFXFormatDate partial;
  // The 1.0 is a real number where an integer is wanted, so the whole offset is dropped while Load
  // still succeeds.
  ASSERT_TRUE(partial.Load(R"({"format":"yyyy","offsetDate":true,"offsetValue":1.0,"offsetUnit":3,)"
                           R"("offsetDataSource":"a"})"));
  EXPECT_FALSE(partial.offsetDate);
  EXPECT_TRUE(partial.offsetDataSource.empty());
  // A "format" that is no string loads but formats nothing.
  EXPECT_EQ(FormatRecord(R"({"format":5})", kDay), u"<failed>");
}

TEST(FormatDate, RecordDates) {
  const std::pair<std::string, std::u16string> cases[] = {
      {R"({"format":"yyyy-MM-dd HH:mm:ss"})", u"2024-03-05 14:07:09"},
      {R"({"format":"yy/M/d h:m:s tt","lang":"en-us"})", u"24/3/5 2:7:9 PM"},
      {R"({"format":"MMMM dddd"})", u"三月 星期二"},
      {R"({"format":"yyyyMMdd","prefix":"D:","caseType":1})", u"D:20240305"},
      {R"({"format":"MMM","lang":"en-us","caseType":1})", u"MAR"},
  };
  for (const auto& [format, expected] : cases) EXPECT_EQ(FormatRecord(format, kDay), expected) << format;
  const char* format = R"({"format":"yyyy-MM-dd"})";
  // The number 20240305 is refused although its digits look like a date; the member has to be
  // text.
  for (const char* record : {R"({})", R"({"d":20240305})", R"({"d":"no date"})", R"({"d":null})", "null", "[]"})
    EXPECT_EQ(FormatRecord(format, record), u"<failed>") << record;
  EXPECT_EQ(FormatRecord(format, R"({"d":"printed 2024年3月5日"})"), u"2024-03-05");
}

TEST(FormatDate, SystemTimeIsTheDataStoreMoment) {
  const int64_t moment = Local("2023-12-31 23:59:58");
  orvane::testing::FakeDataStore store(moment);
  const std::string format = R"({"format":"yyyy-MM-dd HH:mm:ss","system":true})";
  EXPECT_EQ(FormatRecord(format, "{}", &store), u"2023-12-31 23:59:58");
  // The record's own date loses to the store's time when "system" is set.
  EXPECT_EQ(FormatRecord(format, R"({"d":"2000-01-01"})", &store), u"2023-12-31 23:59:58");
  // Without a store: the clock.
  const std::u16string now = FormatRecord(R"({"format":"yyyy","system":true})", "{}");
  EXPECT_EQ(now.size(), 4u);
}

// The extra text is spliced in before the closing brace and has to bring its own leading comma.
std::string Offset(int value, int unit, const std::string& extra = "") {
  return R"({"format":"yyyy-MM-dd HH:mm:ss","offsetDate":true,"offsetValue":)" + std::to_string(value) +
         R"(,"offsetUnit":)" + std::to_string(unit) + extra + "}";
}

TEST(FormatDate, Offsets) {
  const int64_t base = Local("2024-03-05 14:07:09");
  // Units 0 to 4 are seconds, minutes, hours, days and weeks; the unknown unit 42 counts as
  // seconds, so 7 adds 7.
  const std::pair<std::string, int64_t> fixed[] = {
      {Offset(5, 0), base + 5},          {Offset(2, 1), base + 120},
      {Offset(-1, 2), base - 3600},      {Offset(3, 3), base + 3 * 86400},
      {Offset(1, 4), base + 7 * 86400},  {Offset(7, 42), base + 7},
      {Offset(0, 3), base},
  };
  for (const auto& [format, expected] : fixed) EXPECT_EQ(FormatRecord(format, kDay), Formatted(expected)) << format;
  EXPECT_EQ(FormatRecord(Offset(1, 5), kDay), u"2024-04-05 14:07:09");
  EXPECT_EQ(FormatRecord(Offset(-1, 6), kDay), u"2023-03-05 14:07:09");
  // A day the target month lacks moves back to its last one: 31 January plus a month is 29
  // February in the leap year 2024.
  EXPECT_EQ(FormatRecord(Offset(1, 5), R"({"d":"2024-01-31"})"), u"2024-02-29 00:00:00");
  EXPECT_EQ(FormatRecord(Offset(1, 6), R"({"d":"2024-02-29"})"), u"2025-02-28 00:00:00");
}

TEST(FormatDate, OffsetsFromRecordMembers) {
  const int64_t base = Local("2024-03-05 14:07:09");
  // The member's unit replaces the rule's unit 3. A text that is not matched, an empty text, a
  // number or a missing member means seconds, not the rule's days, so amount 2 adds two seconds.
  const std::string byUnit = Offset(2, 3, R"(,"offsetUnitDataSource":"u")");
  // The 9 must not show up in a result: when the member is missing or holds no whole number, the
  // shift is 0, not the rule's amount.
  const std::string byAmount = Offset(9, 3, R"(,"offsetDataSource":"n")");
  const std::pair<std::string, int64_t> cases[] = {
      {R"({"d":"2024-03-05 14:07:09","u":"Days"})", base + 2 * 86400},
      {R"({"d":"2024-03-05 14:07:09","u":"小时"})", base + 2 * 3600},
      {R"({"d":"2024-03-05 14:07:09","u":"WEEKS"})", base + 14 * 86400},
      {R"({"d":"2024-03-05 14:07:09","u":"hours"})", base + 2},
      {R"({"d":"2024-03-05 14:07:09","u":""})", base + 2},
      {R"({"d":"2024-03-05 14:07:09","u":3})", base + 2},
      {R"({"d":"2024-03-05 14:07:09"})", base + 2},
  };
  for (const auto& [record, expected] : cases) EXPECT_EQ(FormatRecord(byUnit, record), Formatted(expected)) << record;
  const std::pair<std::string, int64_t> amounts[] = {
      {R"({"d":"2024-03-05 14:07:09","n":"-3"})", base - 3 * 86400},
      {R"({"d":"2024-03-05 14:07:09","n":" 4 days"})", base + 4 * 86400},
      {R"({"d":"2024-03-05 14:07:09","n":1})", base + 86400},
      {R"({"d":"2024-03-05 14:07:09","n":3.5})", base},
      {R"({"d":"2024-03-05 14:07:09","n":"x"})", base},
      {R"({"d":"2024-03-05 14:07:09","n":true})", base},
      {R"({"d":"2024-03-05 14:07:09"})", base},
  };
  for (const auto& [record, expected] : amounts)
    EXPECT_EQ(FormatRecord(byAmount, record), Formatted(expected)) << record;
  // Both from members; the month unit takes its amount from the member as well.
  EXPECT_EQ(FormatRecord(Offset(0, 0, R"(,"offsetDataSource":"n","offsetUnitDataSource":"u")"),
                         R"({"d":"2024-01-31","n":"1","u":"Month"})"),
            u"2024-02-29 00:00:00");
}

// The date range limits a shift as much as overflow does. A million million weeks fits in 64 bits
// as seconds but not in the calendar, 8000 years from 2024 gives year 10024, and 700 months back
// lands in September 1965, which fails as well.
TEST(FormatDate, ShiftsBeyondTheCalendarFail) {
  const std::string byAmount = Offset(0, 4, R"(,"offsetDataSource":"n")");
  for (const char* amount : {"9223372036854775807", "-9223372036854775808", "\"99999999999999999999\"",
                             "18446744073709551615", "1000000000000"}) {
    const std::string record = std::string(R"({"d":"2024-03-05","n":)") + amount + "}";
    EXPECT_EQ(FormatRecord(byAmount, record), u"<failed>") << amount;
  }
  EXPECT_EQ(FormatRecord(Offset(0, 5, R"(,"offsetDataSource":"n")"), R"({"d":"2024-03-05","n":3000000000})"),
            u"<failed>");
  // A month or year shift the calendar cannot hold fails; it never prints the unshifted date.
  for (const auto& [amount, unit] : {std::pair{8000, 6}, {100000, 5}, {-3000, 6}, {-100, 6}, {-700, 5}})
    EXPECT_EQ(FormatRecord(Offset(amount, unit), R"({"d":"2024-01-10"})"), u"<failed>") << amount << " " << unit;
  // A long shift that stays in range still works: 2024 plus 976 is 3000.
  EXPECT_EQ(FormatRecord(Offset(976, 6), R"({"d":"2024-01-10"})"), u"3000-01-10 00:00:00");
}

}  // namespace
}  // namespace orvane
