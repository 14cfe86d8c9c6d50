/*
 * Checks the two steps from a template's RFID block to the data for a tag. The block is first
 * parsed from JSON into an RfidContent, which is reset on each parse so that nothing survives from
 * an earlier one. That content is then evaluated against the JSON text of a record, taking the
 * format rule, the bound member or the fixed text. Both steps report failure by returning false,
 * and the helpers also check what is left in the output.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/binding/rfid_tag_data.h"
#include "engine/lfx/lfx_rfid_content.h"

namespace {

using orvane::RfidContent;

bool Parse(RfidContent& content, const std::string& json) {
  return ParseRfidContent(json.data(), static_cast<int32_t>(json.size()), content);
}

// The state a failed parse must leave behind. Not everything is zero: hex is on and mimeType is
// -1, so neither can be mistaken for a parsed 0.
void ExpectDefaults(const RfidContent& c) {
  EXPECT_FALSE(c.enabled);
  EXPECT_EQ(c.type, 0);
  EXPECT_EQ(c.hex, 1);
  EXPECT_EQ(c.formatType, 0);
  EXPECT_EQ(c.mimeType, -1);
  EXPECT_EQ(c.areaType, 0);
  EXPECT_EQ(c.readonly, 0);
  EXPECT_TRUE(c.dataSource.empty());
  EXPECT_TRUE(c.format.empty());
  EXPECT_TRUE(c.text.empty());
}

// mimeType and text are all a block needs, and a successful parse also switches enabled on.
TEST(RfidContent, MinimalObjectParsesWithDefaults) {
  RfidContent c;
  ASSERT_TRUE(Parse(c, R"({"mimeType":1,"text":"ABCD"})"));
  EXPECT_TRUE(c.enabled);
  EXPECT_EQ(c.mimeType, 1);
  EXPECT_EQ(c.text, u"ABCD");
  EXPECT_EQ(c.type, 0);
  EXPECT_EQ(c.hex, 1);
}

TEST(RfidContent, EveryMemberIsRead) {
  RfidContent c;
  // The values differ from the defaults, so a member that was skipped would show. The format is a
  // string holding escaped JSON and must come out with one level of escaping removed.
  ASSERT_TRUE(Parse(c, R"({"mimeType":0,"text":"标签","type":3,"hex":0,"areaType":1,"readonly":1,
                           "dataSource":"epc","format":"[{\"a\":1}]","formatType":2})"));
  EXPECT_EQ(c.type, 3);
  EXPECT_EQ(c.hex, 0);
  EXPECT_EQ(c.areaType, 1);
  EXPECT_EQ(c.readonly, 1);
  EXPECT_EQ(c.dataSource, u"epc");
  EXPECT_EQ(c.format, u"[{\"a\":1}]");
  EXPECT_EQ(c.formatType, 2);
  EXPECT_EQ(c.text, u"标签");
}

// Nothing is converted: "1", 1.0 and true are all refused as an integer. 4294967296 is 2 to the
// power of 32 and would turn into 0 if it were cut to 32 bits. The later entries have a member
// missing, the wrong outer type or text that ends early.
TEST(RfidContent, RequiredMembersMustHaveTheirTypes) {
  for (const char* json : {
           R"({"mimeType":"1","text":"x"})",   // mimeType a string
           R"({"mimeType":1.0,"text":"x"})",   // a real is no integer
           R"({"mimeType":1.5,"text":"x"})",
           R"({"mimeType":4294967296,"text":"x"})",  // beyond int32
           R"({"mimeType":true,"text":"x"})",
           R"({"mimeType":1,"text":5})",
           R"({"mimeType":1})",
           R"({"text":"x"})",
           R"([{"mimeType":1,"text":"x"}])",
           R"("text")",
           "null",
           "",
           R"({"mimeType":1,"text":"x")",
       }) {
    RfidContent c;
    EXPECT_FALSE(Parse(c, json)) << json;
    ExpectDefaults(c);
  }
}

TEST(RfidContent, OptionalMembersOfOtherTypesAreIgnored) {
  RfidContent c;
  ASSERT_TRUE(Parse(c, R"({"mimeType":1,"text":"x","hex":"0","type":2.0,"areaType":null,
                           "readonly":[1],"dataSource":""})"));
  EXPECT_EQ(c.hex, 1);
  EXPECT_EQ(c.type, 0);
  EXPECT_EQ(c.areaType, 0);
  EXPECT_EQ(c.readonly, 0);
  EXPECT_TRUE(c.dataSource.empty());
}

// The format and its type are taken together or not at all. A type of 2 beside an empty or missing
// format stays 0, and a format whose type is a string is dropped too.
TEST(RfidContent, FormatNeedsBothMembers) {
  struct Case {
    const char* json;
    const char16_t* format;
    int32_t formatType;
  };
  for (Case k : {Case{R"({"mimeType":1,"text":"x","format":"","formatType":2})", u"", 0},
                 Case{R"({"mimeType":1,"text":"x","format":"f"})", u"", 0},
                 Case{R"({"mimeType":1,"text":"x","formatType":2})", u"", 0},
                 Case{R"({"mimeType":1,"text":"x","format":"f","formatType":"2"})", u"", 0},
                 Case{R"({"mimeType":1,"text":"x","format":"f","formatType":2})", u"f", 2}}) {
    RfidContent c;
    ASSERT_TRUE(Parse(c, k.json)) << k.json;
    EXPECT_EQ(c.format, k.format) << k.json;
    EXPECT_EQ(c.formatType, k.formatType) << k.json;
  }
}

// One object goes through three parses. The failing one must wipe the first content, and the last
// must not bring back its type or data source.
TEST(RfidContent, ParseResetsEarlierContent) {
  RfidContent c;
  ASSERT_TRUE(Parse(c, R"({"mimeType":1,"text":"x","type":1,"dataSource":"d","format":"f","formatType":1})"));
  EXPECT_FALSE(Parse(c, "{broken"));
  ExpectDefaults(c);
  ASSERT_TRUE(Parse(c, R"({"mimeType":2,"text":"y"})"));
  EXPECT_EQ(c.type, 0);
  EXPECT_TRUE(c.dataSource.empty());
}

TEST(RfidContent, HostileBlocksFailQuietly) {
  RfidContent c;
  EXPECT_FALSE(ParseRfidContent(nullptr, 10, c));
  EXPECT_FALSE(ParseRfidContent("{}", 0, c));
  // A length of zero or less fails before the text matters.
  EXPECT_FALSE(ParseRfidContent("{}", -1, c));
  // Nesting beyond the reader's stack limit.
  std::string deep(100000, '[');
  EXPECT_FALSE(Parse(c, deep));
  // Brackets are balanced and both required members are present, so only the depth of 5000 lists
  // can be the reason for the refusal.
  std::string deepObject = R"({"mimeType":1,"text":"x","n":)" + std::string(5000, '[') +
                           std::string(5000, ']') + "}";
  EXPECT_FALSE(Parse(c, deepObject));
  // Bytes that are not UTF-8 inside the text leave it empty but the block still parses.
  EXPECT_TRUE(Parse(c, "{\"mimeType\":1,\"text\":\"\xFF\xFE\"}"));
}

}  // namespace

namespace {

// Uses EXPECT because the function returns a value; after a failed parse the test goes on with the
// defaults.
RfidContent Parsed(const std::string& json) {
  RfidContent c;
  EXPECT_TRUE(ParseRfidContent(json.data(), static_cast<int32_t>(json.size()), c)) << json;
  return c;
}

// The tag data, or "<false>".
std::string Evaluate(const RfidContent& c, bool useDefault, const char* record) {
  // The starting text shows whether a failing evaluation really empties the output instead of just
  // leaving it.
  std::string out = "untouched";
  if (!EvaluateRfidContent(c, useDefault, record, record == nullptr ? 0 : static_cast<int32_t>(std::strlen(record)), out)) {
    EXPECT_TRUE(out.empty());
    return "<false>";
  }
  return out;
}

// With hex on, the text needs an even number of hex digits and keeps its letter case: "0aF9"
// passes, "ABC" is one digit short and "AB0G" has a wrong one. With hex off any text but the empty
// one passes. No record is needed, as nothing is bound.
TEST(RfidEvaluate, FixedTextIsCheckedAsHex) {
  struct Case {
    const char* text;
    int hex;
    const char* result;
  };
  for (Case k : {Case{"0aF9", 1, "0aF9"}, Case{"ABC", 1, "<false>"}, Case{"AB0G", 1, "<false>"},
                 Case{"", 1, "<false>"}, Case{"ABC", 0, "ABC"}, Case{"标签", 0, "标签"}, Case{"", 0, "<false>"}}) {
    RfidContent c = Parsed(std::string(R"({"mimeType":1,"hex":)") + std::to_string(k.hex) + R"(,"text":")" +
                           k.text + "\"}");
    EXPECT_EQ(Evaluate(c, false, nullptr), k.result) << k.text << " hex " << k.hex;
  }
}

// The bound member comes first and "FFFF" is only the fallback. The number 1234 becomes text and
// passes as four hex digits. A record of null counts as one without members and so can fall back,
// unlike missing or unreadable record text.
TEST(RfidEvaluate, DataSourceMember) {
  RfidContent c = Parsed(R"({"mimeType":1,"text":"FFFF","dataSource":"epc"})");
  EXPECT_EQ(Evaluate(c, false, R"({"epc":"3034AB"})"), "3034AB");
  EXPECT_EQ(Evaluate(c, false, R"({"epc":1234})"), "1234");
  EXPECT_EQ(Evaluate(c, false, R"({"epc":"123"})"), "<false>");  // odd hex
  EXPECT_EQ(Evaluate(c, false, R"({"other":"AA"})"), "<false>");
  EXPECT_EQ(Evaluate(c, true, R"({"other":"AA"})"), "FFFF");
  EXPECT_EQ(Evaluate(c, true, "null"), "FFFF");
  // No record text, or one that is not JSON or not an object: false even with use-default.
  for (const char* bad : {static_cast<const char*>(nullptr), "", "{broken", "[1]", "\"x\"", "7"})
    EXPECT_EQ(Evaluate(c, true, bad), "<false>") << (bad ? bad : "null");
}

// The rule outranks the data source: the constant "E2" and the id "80" join to "E280", and the epc
// of "FF" is ignored. A missing id adds nothing, which leaves "E2".
TEST(RfidEvaluate, FormatRuleOverDataSource) {
  // A format rule of two pieces: a constant and the member "id".
  const std::string format =
      R"([{\"datasource\":\"\",\"value\":\"E2\",\"valueExt\":false,\"formatType\":0,\"format\":\"\"},)"
      R"({\"datasource\":\"id\",\"value\":\"\",\"valueExt\":false,\"formatType\":0,\"format\":\"\"}])";
  RfidContent c = Parsed(R"({"mimeType":0,"text":"00","dataSource":"epc","formatType":1,"format":")" + format + "\"}");
  ASSERT_FALSE(c.format.empty());
  EXPECT_EQ(Evaluate(c, false, R"({"id":"80","epc":"FF"})"), "E280");
  EXPECT_EQ(Evaluate(c, false, "{}"), "E2");
  EXPECT_EQ(Evaluate(c, true, ""), "<false>");  // a rule needs record text, use-default or not

  // A rule that cannot be read falls back only with use-default.
  RfidContent broken = Parsed(R"({"mimeType":0,"text":"00","formatType":1,"format":"not a list"})");
  EXPECT_EQ(Evaluate(broken, false, "{}"), "<false>");
  EXPECT_EQ(Evaluate(broken, true, "{}"), "00");
}

}  // namespace
