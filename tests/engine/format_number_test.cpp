/*
 * Checks number output in three layers: FormatNumberText turns a value into digits,
 * ParseLeadingDouble and ParseLeadingInteger read a number from the start of a text, and
 * LFXFormatNumber takes a record member through a whole rule. In a rule the offset is added first,
 * then the lower and the upper bound apply, and prefix and suffix join the finished digits.
 */
#include "engine/format/format_number.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/format/number_text.h"
#include "tests/engine/test_json.h"

namespace orvane {
namespace {

using orvane::testing::Parse;

// The marker comes back when the call leaves out alone, so a refusal must not clear or half-write
// it.
std::u16string Text(bool group, int floatType, double value, int floatCount) {
  std::u16string out = u"<refused>";
  FormatNumberText(group, floatType, value, floatCount, out);
  return out;
}

TEST(NumberText, FixedDecimalsAndGrouping) {
  struct Case {
    bool group;
    int floatType;
    double value;
    int floatCount;
    std::u16string expected;
  };
  // floatType 0 writes a fixed number of decimals, 1 drops trailing zeros and 2 writes up to 12
  // significant digits whatever floatCount says. Rounding works on the stored binary value: 2.675
  // lies just below its decimal form and gives 2.67, while 0.125 is an exact tie and goes to the
  // even 0.12. The largest floatCount accepted is 30.
  const Case cases[] = {
      {true, 0, 1234567.891, 2, u"1,234,567.89"},
      {false, 1, 1234567.891, 4, u"1234567.891"},
      {false, 1, 2.5, 2, u"2.5"},
      {false, 1, 3.0, 2, u"3"},
      {false, 1, 0.0, 2, u"0"},
      {true, 0, -123456, 0, u"-123,456"},
      {true, 0, -123, 0, u"-123"},
      {true, 0, 1000, 0, u"1,000"},
      {true, 0, 999, 1, u"999.0"},
      {true, 0, 12345678901.5, 1, u"12,345,678,901.5"},
      {false, 2, 2.0 / 3.0, 0, u"0.666666666667"},
      {false, 0, 0.125, 2, u"0.12"},
      {false, 0, 2.675, 2, u"2.67"},
      {false, 0, 1.005, 2, u"1.00"},
      {false, 0, -0.004, 2, u"-0.00"},
      {false, 0, 1e22, 0, u"10000000000000000000000"},
      {false, 0, 0.1, 30, u"0.100000000000000005551115123126"},
      {true, 1, 1234.5000, 3, u"1,234.5"},
      {false, 0, 1.5, -1, u"<refused>"},
      {false, 0, 1.5, 31, u"<refused>"},
      {false, 3, 1.5, 2, u"<refused>"},
      {false, -1, 1.5, 2, u"<refused>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Text(c.group, c.floatType, c.value, c.floatCount), c.expected) << c.value << " " << c.floatCount;
}

TEST(NumberText, LeadingNumbers) {
  // Reading stops at the first character that cannot continue the number: "1e" has no exponent
  // digits and gives 1, "0x" gives just its 0, and the comma ends "1,5". Too large a value becomes
  // infinity instead of failing.
  const std::pair<const char*, double> numbers[] = {
      {"12abc", 12},     {"  -3.5e2x", -350}, {"+7", 7},       {".5", 0.5},     {"1e", 1},
      {"0x1A", 26},      {"0x", 0},           {"1e999", HUGE_VAL}, {"-1e999", -HUGE_VAL}, {"1e-999", 0},
      {"inf", HUGE_VAL}, {"1,5", 1},
  };
  for (const auto& [text, expected] : numbers) {
    double value = -1;
    EXPECT_TRUE(ParseLeadingDouble(text, value)) << text;
    EXPECT_EQ(value, expected) << text;
  }
  for (const char* text : {"", "abc", " ", "-", "+-1", "--1", "."}) {
    double value = -1;
    EXPECT_FALSE(ParseLeadingDouble(text, value)) << text;
  }
  // Unlike the double reader, this one reports no failure: "x" gives 0, and values beyond 64 bits
  // stop at the nearest limit.
  const std::pair<const char*, int64_t> integers[] = {
      {"-3", -3}, {" 42x", 42}, {"+5", 5}, {"x", 0}, {"", 0}, {"3.9", 3},
      {"99999999999999999999", INT64_MAX}, {"-99999999999999999999", INT64_MIN},
  };
  for (const auto& [text, expected] : integers) EXPECT_EQ(ParseLeadingInteger(text), expected) << text;
}

std::u16string FormatRecord(const std::string& format, const std::string& record) {
  LFXFormatNumber item;
  if (!item.Load(format)) return u"<not loaded>";
  std::u16string out;
  return item.Format(nullptr, "v", Parse(record), out, 0) ? out : u"<failed>";
}

constexpr char kTwo[] = R"("floatType":0,"floatCount":2)";

// The added keys have to start with a comma, since they follow the two that Load requires.
std::string Options(const std::string& more = "") { return "{" + std::string(kTwo) + more + "}"; }

TEST(FormatNumber, LoadRules) {
  for (const char* text : {"", "null", "[]", "{}", R"({"floatType":0})", R"({"floatCount":0})"}) {
    LFXFormatNumber item;
    EXPECT_FALSE(item.Load(text)) << text;
  }
  LFXFormatNumber item;
  // Wrong types do not fail the load. A text floatType falls back to 0 and the real 1.0 to 2
  // decimals, true counts as the offset 1.0, and the lower bound is switched off because its value
  // is a text.
  ASSERT_TRUE(item.Load(R"({"floatType":"x","floatCount":1.0,"group":true,"offsetNumber":true,"offsetValue":true,)"
                        R"("offsetDataSource":"o","minNumber":true,"minValue":"1","maxNumber":true,"maxValue":5})"));
  EXPECT_EQ(item.floatType, 0);
  EXPECT_EQ(item.floatCount, 2);
  EXPECT_TRUE(item.group);
  EXPECT_TRUE(item.offsetNumber);
  EXPECT_EQ(item.offsetValue, 1.0);
  EXPECT_EQ(item.offsetDataSource, "o");
  EXPECT_FALSE(item.minNumber);
  EXPECT_TRUE(item.maxNumber);
  EXPECT_EQ(item.maxValue, 5.0);
}

TEST(FormatNumber, RecordValues) {
  // 18446744073709551615 is one below 2 to the power 64; a double cannot hold it and rounds up,
  // hence the last digit 6. Null, arrays, objects and texts without a number fail rather than
  // print 0.
  const std::pair<const char*, std::u16string> cases[] = {
      {R"({"v":1.239})", u"1.24"},    {R"({"v":7})", u"7.00"},         {R"({"v":true})", u"1.00"},
      {R"({"v":"12abc"})", u"12.00"}, {R"({"v":" -2.5"})", u"-2.50"},  {R"({"v":18446744073709551615})",
                                                                          u"18446744073709551616.00"},
      {R"({"v":"abc"})", u"<failed>"}, {R"({"v":""})", u"<failed>"},   {R"({"v":null})", u"<failed>"},
      {R"({"v":[1]})", u"<failed>"},   {R"({"v":{}})", u"<failed>"},   {R"({})", u"<failed>"},
      {"null", u"<failed>"},
  };
  for (const auto& [record, expected] : cases) EXPECT_EQ(FormatRecord(Options(), record), expected) << record;
  // A rule it cannot write gives an empty number text; the text steps still run.
  EXPECT_EQ(FormatRecord(R"({"floatType":0,"floatCount":40,"prefix":"[","suffix":"]"})", R"({"v":1})"), u"[]");
  EXPECT_EQ(FormatRecord(Options(R"(,"group":true,"suffix":" kg")"), R"({"v":12345})"), u"12,345.00 kg");
}

TEST(FormatNumber, OffsetAndBounds) {
  // The value is 5. The offset is added before the bounds, so 5 plus 10 is 15 and is cut to 12;
  // the upper bound comes last, so with minimum 10 and maximum 3 the result is 3.
  const std::pair<std::string, std::u16string> cases[] = {
      {Options(R"(,"offsetNumber":true,"offsetValue":1.5)"), u"6.50"},
      {Options(R"(,"offsetNumber":false,"offsetValue":1.5)"), u"5.00"},
      {Options(R"(,"minNumber":true,"minValue":10)"), u"10.00"},
      {Options(R"(,"maxNumber":true,"maxValue":3)"), u"3.00"},
      {Options(R"(,"minNumber":true,"minValue":10,"maxNumber":true,"maxValue":3)"), u"3.00"},
      {Options(R"(,"minNumber":true,"minValue":1,"maxNumber":true,"maxValue":9)"), u"5.00"},
      {Options(R"(,"offsetNumber":true,"offsetValue":10,"maxNumber":true,"maxValue":12)"), u"12.00"},
      // Values from members.
      {Options(R"(,"offsetNumber":true,"offsetValue":1,"offsetDataSource":"o")"), u"7.25"},
      {Options(R"(,"offsetNumber":true,"offsetValue":1,"offsetDataSource":"e")"), u"5.00"},
      {Options(R"(,"offsetNumber":true,"offsetValue":1,"offsetDataSource":"missing")"), u"5.00"},
      {Options(R"(,"offsetNumber":true,"offsetValue":1,"offsetDataSource":"a")"), u"5.00"},
      {Options(R"(,"offsetNumber":true,"offsetValue":1,"offsetDataSource":"t")"), u"6.00"},
      {Options(R"(,"offsetNumber":true,"offsetValue":1,"offsetDataSource":"x")"), u"5.00"},
      {Options(R"(,"minNumber":true,"minValue":0,"minDataSource":"lo")"), u"8.00"},
      {Options(R"(,"minNumber":true,"minValue":7,"minDataSource":"e")"), u"5.00"},
      {Options(R"(,"minNumber":true,"minValue":7,"minDataSource":"missing")"), u"5.00"},
      {Options(R"(,"maxNumber":true,"maxValue":0,"maxDataSource":"hi")"), u"4.00"},
      {Options(R"(,"maxNumber":true,"maxValue":0,"maxDataSource":"x")"), u"0.00"},
  };
  // A data source replaces the rule's own number. If its member is empty or missing, offset 1 and
  // minimum 7 are not used as a fallback and 5 stays. A text without a number counts as 0, which
  // as an upper bound pulls 5 down to 0.
  const char* record = R"({"v":5,"o":"2.25","e":"","a":[2],"t":true,"x":"x","lo":"8 units","hi":4})";
  for (const auto& [format, expected] : cases) EXPECT_EQ(FormatRecord(format, record), expected) << format;
}

}  // namespace
}  // namespace orvane
