/*
 * Reads members of parsed JSON records as text, integers or array text, and checks what each kind
 * of value gives. The getters return whether they found a usable value, and the tests fill the
 * output beforehand to see whether a failure leaves it alone. The W forms take a UTF-16 key, the
 * Wide forms give UTF-16 text, and the At forms first pick a record from a list.
 */
#include "engine/record/json_record.h"

#include <gtest/gtest.h>

#include "tests/engine/test_json.h"

namespace orvane {
namespace {

using orvane::testing::Parse;

TEST(JsonRecordText, ValueKinds) {
  const Json::Value record = Parse(
      R"({"r1":0.1,"r2":100.0,"r3":-0.000000001,"r4":2.5,"r5":1e20,"r6":0.12345678,)"
      R"("u":3123456789,"big":18446744073709551615,"neg":-7,"b":true,"f":false,"s":"标签",)"
      R"("a":[1],"o":{"x":1}})");
  // Reals are rounded to seven decimals and lose trailing zeros except one after the point:
  // 0.12345678 becomes 0.1234568, and -0.000000001 becomes -0.0 with its sign kept. 1e20 is
  // written out without an exponent.
  const std::pair<const char*, const char*> cases[] = {
      {"r1", "0.1"},         {"r2", "100.0"},
      {"r3", "-0.0"},        {"r4", "2.5"},
      {"r5", "100000000000000000000.0"},
      {"r6", "0.1234568"},   {"u", "3123456789"},
      {"big", "18446744073709551615"},
      {"neg", "-7"},         {"b", "true"},
      {"f", "false"},        {"s", "标签"},
      {"a", "[JsonArray]"},  {"o", "[JsonObject]"},
  };
  for (const auto& [key, expected] : cases) {
    std::string text = "old";
    EXPECT_TRUE(JsonGetText(record, key, text)) << key;
    EXPECT_EQ(text, expected) << key;
  }
}

TEST(JsonRecordText, NullMissingAndNonObject) {
  const Json::Value record = Parse(R"({"n":null,"s":"x"})");
  std::string text = "old";
  EXPECT_FALSE(JsonGetText(record, "missing", text));
  EXPECT_EQ(text, "old");
  // A null member fails but empties the narrow text, unlike a missing one; the wide getter below
  // leaves its text alone for null too.
  EXPECT_FALSE(JsonGetTextW(record, u"n", text));
  EXPECT_EQ(text, "");

  std::u16string wide = u"old";
  EXPECT_FALSE(JsonGetWideTextW(record, u"n", wide));
  EXPECT_EQ(wide, u"old");
  EXPECT_FALSE(JsonGetTextToWide(Parse("[1]"), "s", wide));
  EXPECT_FALSE(JsonGetTextToWide(Parse("\"s\""), "s", wide));
  EXPECT_EQ(wide, u"old");
  EXPECT_TRUE(JsonGetWideTextW(record, u"s", wide));
  EXPECT_EQ(wide, u"x");
}

TEST(JsonRecordText, PicksRecordsOfALIst) {
  const Json::Value list = Parse(R"([{"k":"first"},{"k":"二"}])");
  std::u16string wide;
  EXPECT_TRUE(JsonGetWideTextAt(list, 1, u"k", wide));
  EXPECT_EQ(wide, u"二");
  std::string text = "old";
  EXPECT_FALSE(JsonGetTextAt(list, 2, u"k", text));
  EXPECT_FALSE(JsonGetTextAt(list, -1, u"k", text));
  // A single object counts as a list of one, so index 0 finds it and index 1 does not.
  EXPECT_FALSE(JsonGetTextAt(Parse(R"({"k":"x"})"), 1, u"k", text));
  EXPECT_FALSE(JsonGetTextAt(Parse("5"), 0, u"k", text));
  EXPECT_EQ(text, "old");
  EXPECT_TRUE(JsonGetTextAt(Parse(R"({"k":"x"})"), 0, u"k", text));
  EXPECT_EQ(text, "x");
}

TEST(JsonRecordInt, TypesAndRange) {
  const Json::Value record = Parse(
      R"({"i":42,"neg":-2147483648,"t":true,"f":false,"real":1.0,"s":"5",)"
      R"("huge":3000000000,"uhuge":18446744073709551615,"n":null})");
  // The lowest int is written as a difference because 2147483648 alone does not fit an int.
  const std::pair<const char*, int> good[] = {{"i", 42}, {"neg", -2147483647 - 1}, {"t", 1}, {"f", 0}};
  for (const auto& [key, expected] : good) {
    int value = -99;
    EXPECT_TRUE(JsonGetInt(record, key, value)) << key;
    EXPECT_EQ(value, expected) << key;
  }
  // Nothing is converted or cut to fit: 1.0 fails although it is whole, "5" stays a string, and
  // 3000000000 is above 2147483647.
  for (const char* key : {"real", "s", "huge", "uhuge", "n", "missing"}) {
    int value = -99;
    EXPECT_FALSE(JsonGetInt(record, key, value)) << key;
    EXPECT_EQ(value, -99) << key;
  }
}

TEST(JsonRecordInt, AtPicksTheRecord) {
  int value = -1;
  EXPECT_FALSE(JsonGetIntAt(Parse(R"({"a":1})"), 1, u"a", value));
  EXPECT_TRUE(JsonGetIntAt(Parse(R"([{"a":1},{"a":2}])"), 0, u"a", value));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(JsonGetIntAt(Parse(R"([{"a":1},{"a":2}])"), 1, u"a", value));
  EXPECT_EQ(value, 2);
}

TEST(JsonRecordArray, StyledTextOfNullOrArrayOnly) {
  const Json::Value record = Parse(R"({"rows":[{"a":1}],"n":null,"s":"x"})");
  std::string text = "old";
  EXPECT_FALSE(JsonGetArrayText(record, "missing", text));
  EXPECT_FALSE(JsonGetArrayText(record, "s", text));
  EXPECT_EQ(text, "old");
  // A null member succeeds and gives the text of null, while a missing one fails.
  EXPECT_TRUE(JsonGetArrayText(record, "n", text));
  EXPECT_EQ(text, "null\n");
  EXPECT_TRUE(JsonGetArrayTextW(record, u"rows", text));
  EXPECT_EQ(text, "[\n   {\n      \"a\" : 1\n   }\n]\n");
  Json::Value back;
  EXPECT_TRUE(ParseJsonBytes(text.data(), text.size(), back));
  EXPECT_EQ(back, record["rows"]);
}

}  // namespace
}  // namespace orvane
