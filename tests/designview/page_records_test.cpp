/*
 * Checks the helpers that read and write members of a print page held as JSON. A page is either
 * one object, which counts as record 0, or an array of records picked by index. The tests preset
 * output values before a lookup to show that a failed one leaves them alone, and compare whole
 * pages after a write to catch changes elsewhere.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/json_bytes.h"
#include "designview/print_control/page_records.h"
#include "tests/support/test_texts.h"

using kest::test::ParseJson;

namespace {

using namespace orvane;

TEST(PageRecords, MembersOfOneRecordOrOfASheet) {
  struct Case {
    const char* page;
    int record;
    bool found;
    std::u16string text;
  };
  // Numbers come back as text, while a null member counts as absent, just like an index out of
  // range or a record that is not an object.
  const Case cases[] = {
      {R"({"k": "one"})", 0, true, u"one"},
      {R"({"k": "one"})", 1, false, u"-"},
      {R"([{"k": "a"}, {"k": 7}])", 1, true, u"7"},
      {R"([{"k": "a"}, {"k": 7}])", 2, false, u"-"},
      {R"([{"k": "a"}, "not a record"])", 1, false, u"-"},
      {R"([{"k": "a"}])", -1, false, u"-"},
      {R"({"k": 2.5})", 0, true, u"2.5"},
      {R"({"k": null})", 0, false, u"-"},
      {R"({"j": 1})", 0, false, u"-"},
      {"null", 0, false, u"-"},
      {"5", 0, false, u"-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << " #" << c.record);
    std::u16string text = u"-";
    EXPECT_EQ(GetRowMemberText(ParseJson(c.page), c.record, u"k", text), c.found);
    EXPECT_EQ(text, c.text);
  }
  std::string array;
  EXPECT_TRUE(GetRowArrayMemberText(ParseJson(R"([{}, {"rows": [1, 2]}])"), 1, u"rows", array));
  // The array comes back as JSON text, so it is parsed again to keep spacing out of the
  // comparison.
  EXPECT_EQ(ParseJson(array), ParseJson("[1, 2]"));
  EXPECT_FALSE(GetRowArrayMemberText(ParseJson(R"({"rows": "x"})"), 0, u"rows", array));
}

TEST(PageRecords, WritingAMemberMakesAStringAndANullPageAnObject) {
  Json::Value page;
  EXPECT_TRUE(SetRowMemberW(page, 0, u"名称", u"值"));
  EXPECT_EQ(page, ParseJson(R"({"名称": "值"})"));
  EXPECT_FALSE(SetRowMemberW(page, 1, u"k", u"v"));

  // A null record becomes an object when written to, but the number 3 is refused and index 3 does
  // not extend the sheet.
  Json::Value sheet = ParseJson(R"([{"k": 1}, null, 3])");
  EXPECT_TRUE(SetRowMemberW(sheet, 0, u"k", u"x"));
  EXPECT_TRUE(SetRowMemberW(sheet, 1, u"k", u"y"));
  EXPECT_FALSE(SetRowMemberW(sheet, 2, u"k", u"z"));
  EXPECT_FALSE(SetRowMemberW(sheet, 3, u"k", u"z"));
  EXPECT_EQ(sheet, ParseJson(R"([{"k": "x"}, {"k": "y"}, 3])"));
}

TEST(PageRecords, CollectingAMemberStopsAtTheFirstRecordWithoutIt) {
  struct Case {
    const char* page;
    bool result;
    std::vector<std::string> texts;
  };
  // Texts gathered before the gap stay in the list although the call returns false. A page without
  // records fails too.
  const Case cases[] = {
      {R"([{"k": "a"}, {}, {"k": "c"}])", false, {"a"}},
      {R"([{"k": "a"}, {"k": 2}])", true, {"a", "2"}},
      {R"({"k": "a"})", true, {"a"}},
      {"{}", false, {}},
      {"[]", false, {}},
      {"\"k\"", false, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> texts;
    EXPECT_EQ(CollectRowMemberValues(ParseJson(c.page), u"k", texts), c.result) << c.page;
    EXPECT_EQ(texts, c.texts) << c.page;
  }
}

TEST(PageRecords, PrintCopiesAreKeptWithinOneToTenThousand) {
  // Whole numbers and digit strings are clamped, even those too large for an int, such as
  // 18446744073709551615, which gives 10000. Reals, booleans, other text and array pages fall back
  // to 1, so 2.0 gives 1 and not 2.
  const std::pair<const char*, int> cases[] = {
      {R"({"$打印份数$": 3})", 3},
      {R"({"$打印份数$": 0})", 1},
      {R"({"$打印份数$": -4})", 1},
      {R"({"$打印份数$": "1500"})", 1500},
      {R"({"$打印份数$": 10000})", 10000},
      {R"({"$打印份数$": 10001})", 10000},
      {R"({"$打印份数$": 18446744073709551615})", 10000},
      {R"({"$打印份数$": "99999999999"})", 10000},
      {R"({"$打印份数$": "abc"})", 1},
      {R"({"$打印份数$": 2.0})", 1},
      {R"({"$打印份数$": true})", 1},
      {R"([{"$打印份数$": 5}])", 1},
      {"{}", 1},
      {"null", 1},
  };
  for (const auto& [page, copies] : cases) EXPECT_EQ(GetPrintCopies(ParseJson(page)), copies) << page;
}

TEST(PageRecords, SerialCopiesAreReadUnlimited) {
  struct Case {
    const char* page;
    bool found;
    int copies;
  };
  // Unlike print copies, a value that does not fit an int is rejected instead of clamped:
  // 4294967296 is 2 to the 32nd. Negative counts and 20000 pass unchanged.
  const Case cases[] = {
      {R"({"$流水份数$": "-3"})", true, -3},  {R"({"$流水份数$": 20000})", true, 20000},
      {R"({"$流水份数$": "x"})", false, 42},  {R"({"$流水份数$": 1.5})", false, 42},
      {R"({"$流水份数$": 4294967296})", false, 42}, {R"({"$流水份数$": false})", false, 42},
      {"{}", false, 42},                     {"null", false, 42},
  };
  for (const Case& c : cases) {
    // The preset 42 must survive each failed read.
    int copies = 42;
    EXPECT_EQ(GetSerialCopies(ParseJson(c.page), copies), c.found) << c.page;
    EXPECT_EQ(copies, c.copies) << c.page;
  }
}

TEST(PageRecords, ParsingARowReplacesItOnlyOnSuccess) {
  Json::Value page = ParseJson(R"({"k": 1})");
  EXPECT_FALSE(ParseJsonRow(page, "{not json"));
  EXPECT_EQ(page, ParseJson(R"({"k": 1})"));
  // Success replaces the page as a whole, here an object by an array, without merging members.
  EXPECT_TRUE(ParseJsonRow(page, R"([{"k": 2}])"));
  EXPECT_EQ(page, ParseJson(R"([{"k": 2}])"));
}

}  // namespace
