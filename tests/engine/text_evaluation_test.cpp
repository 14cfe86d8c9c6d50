/*
 * Pins down the texts that JSON rule lists produce from a JSON record. Piece and Code write single
 * rule entries, Evaluate and EvaluateCode run a whole list and return what came out, and the tests
 * compare that with literal texts. Kind 1 reads a value list and kind 2 a list of coded entries;
 * the other kinds tried here are refused. Output strings are filled with a marker before most
 * calls, so that a test can tell an emptied output from one left alone.
 */
#include "engine/datasource/text_evaluation.h"

#include <gtest/gtest.h>

#include "common/text/text_convert.h"
#include "engine/datasource/data_source_list.h"
#include "tests/engine/test_json.h"
#include "tests/engine/fake_data_store.h"

namespace orvane {
namespace {

using orvane::testing::Parse;

// JSON string literal of text.
std::string Quoted(const std::string& text) {
  // toStyledString ends with a line feed, which is cut off. The escaping it does lets a format
  // that is itself JSON nest inside a rule.
  Json::Value value(text);
  return value.toStyledString().substr(0, value.toStyledString().size() - 1);
}

// The extra text is pasted straight after the format's value, so it has to begin with a comma, as
// in ,"filterType":1.
std::string Piece(const std::string& datasource, const std::string& value, int formatType = 0,
                  const std::string& format = "", const std::string& extra = "") {
  return R"({"datasource":)" + Quoted(datasource) + R"(,"value":)" + Quoted(value) +
         R"(,"valueExt":false,"formatType":)" + std::to_string(formatType) + R"(,"format":)" + Quoted(format) + extra +
         "}";
}

// As with Piece, extra must begin with a comma. Code and value are strings, so leading zeros as in
// "01" or "000150" survive.
std::string Code(const std::string& code, const std::string& datasource, const std::string& value = "",
                 const std::string& extra = "") {
  return R"({"code":)" + Quoted(code) + R"(,"value":)" + Quoted(value) + R"(,"datasource":)" + Quoted(datasource) +
         R"(,"formatType":0,"format":"")" + extra + "}";
}

std::u16string Rules(const std::string& json) { return Utf8ToWide(json); }

std::u16string Evaluate(int kind, const std::string& rules, const std::string& record, bool humanReadable = true,
                        LuaData* data = nullptr) {
  // A failed call that empties its output shows as "<false:>", while one that left it alone would
  // show the marker inside the brackets.
  std::u16string out = u"<untouched>";
  if (!EvaluateText(data, humanReadable, kind, Rules(rules), Parse(record), out)) return u"<false:" + out + u">";
  return out;
}

// A piece with a data source does not use its own value, so "ignored" never shows up. A missing or
// null member adds nothing, and a null record acts like an empty object, but an array, a number or
// a string as the record makes the evaluation fail.
TEST(EvaluateValueList, ConstantsAndMembers) {
  const std::string rules = "[" + Piece("", "No. ") + "," + Piece("id", "ignored") + "]";
  const std::pair<const char*, std::u16string> cases[] = {
      {R"({"id":7})", u"No. 7"},
      {"{}", u"No. "},
      {"null", u"No. "},
      {R"({"id":null})", u"No. "},
      {R"({"id":3.5})", u"No. 3.5"},
      {R"({"id":2.0})", u"No. 2.0"},
      {R"({"id":true})", u"No. true"},
      {R"({"id":{"a":1}})", u"No. [JsonObject]"},
      {R"({"id":[1]})", u"No. [JsonArray]"},
      {R"({"id":"编号"})", u"No. 编号"},
      {"[]", u"<false:>"},
      {"5", u"<false:>"},
      {"\"x\"", u"<false:>"},
  };
  for (const auto& [record, expected] : cases) EXPECT_EQ(Evaluate(1, rules, record), expected) << record;
}

TEST(EvaluateValueList, RulesThatAreNoList) {
  // A list fails as a whole when no usable entry is left in it: wrong element types and an entry
  // that lacks its other keys count as none.
  for (const std::string rules : {"[]", "null", "{}", "\"x\"", "[", "[5,\"a\"]", "[{\"datasource\":\"a\"}]", ""})
    EXPECT_EQ(Evaluate(1, rules, "{}"), u"<false:>") << rules;
  // The rules are good here; the kind alone causes the refusal.
  EXPECT_EQ(Evaluate(3, "[" + Piece("", "x") + "]", "{}"), u"<false:>");
  EXPECT_EQ(Evaluate(0, "[" + Piece("", "x") + "]", "{}"), u"<false:>");
  // Elements with a wrong key type are skipped; the rest still counts.
  const std::string mixed = R"([{"datasource":1,"value":"a","valueExt":false,"formatType":0,"format":""},)" +
                            Piece("", "b") + "]";
  EXPECT_EQ(Evaluate(1, mixed, "{}"), u"b");
}

TEST(EvaluateValueList, ControlNamesInConstants) {
  const std::string ext = R"({"datasource":"","value":"<STX>A","valueExt":true,"formatType":0,"format":""})";
  const std::string bad = R"({"datasource":"","value":"<BAD>","valueExt":true,"formatType":0,"format":""})";
  // With valueExt on, <STX> becomes the character 2. A name that cannot be expanded drops only its
  // own piece, and with valueExt off the brackets are plain text.
  EXPECT_EQ(Evaluate(1, "[" + ext + "," + bad + "," + Piece("", "<STX>") + "]", "{}"), u"\x02" u"A<STX>");
}

TEST(EvaluateValueList, FormatRules) {
  const std::string upper = R"({"caseType":1})";
  const std::string date = R"({"format":"yyyy/MM/dd"})";
  const std::string number = R"({"floatType":0,"floatCount":1,"group":true})";
  const std::string script = R"({"lua":"function format(r) return r.n .. '/' .. kest_data_get('k') end"})";
  const std::string failing = R"({"lua":"function format(r) error('x') end"})";
  // The bars separate the results, so each part of the expected text can be traced to its rule:
  // 1234.56 with one decimal and grouping gives 1,234.6, and the script joins n with the store's
  // v. The three s pieces after the last bar add a single "ab" between them, and the constant
  // stays in lower case because a rule needs a data source.
  const std::string rules = "[" + Piece("s", "", 1, upper) + "," + Piece("", "|") + "," + Piece("d", "", 2, date) + "," +
                           Piece("", "|") + "," + Piece("n", "", 3, number) + "," + Piece("", "|") + "," +
                           Piece("n", "", 1, script) + "," + Piece("", "|") + "," + Piece("s", "", 1, failing) + "," +
                           Piece("s", "", 3, number) + "," + Piece("s", "", 1, "not json") + "," +
                           Piece("", "const", 1, upper) + "]";
  orvane::testing::FakeDataStore store;
  store.values["k"] = "v";
  EXPECT_EQ(Evaluate(1, rules, R"({"s":"ab","d":"2024-03-05","n":1234.56})", true, &store),
            u"AB|2024/03/05|1,234.6|1234.56/v|abconst");

  std::vector<DataSourceItem> list;
  ASSERT_TRUE(ParseDataSourceList(Rules(rules), list));
  // The indexes count the bars too: the case rule is item 0, the date rule item 2 and the number
  // rule item 4.
  EXPECT_EQ(list[0].formatKind, 1);
  EXPECT_EQ(list[2].formatKind, 2);
  EXPECT_EQ(list[4].formatKind, 3);
  EXPECT_EQ(list[10].formatKind, 0);  // a format that does not load
  EXPECT_FALSE(list[10].item);
  EXPECT_EQ(list[11].formatKind, 0);  // no rule without a data source
}

// One entry of fixed length, one of variable length and one constant, which together show where
// separators go.
const std::string kGs1 = "[" + Code("01", "gtin") + "," + Code("10", "lot") + "," + Code("21", "", "123") + "]";
constexpr char kGs1Record[] = R"({"gtin":"09501101020917","lot":"ABC"})";

TEST(EvaluateCodeValueList, HumanAndDataTexts) {
  EXPECT_EQ(Evaluate(2, kGs1, kGs1Record, true), u"(01)09501101020917(10)ABC(21)123");
  // The data text opens with a separator (0x1D). None follows 01, whose length is predefined; one
  // follows the lot because 10 is variable; and the last entry needs none.
  EXPECT_EQ(Evaluate(2, kGs1, kGs1Record, false), u"\x1D" u"0109501101020917" u"10ABC\x1D" u"21123");
  // Without a record: codes and separators, constant values only.
  EXPECT_EQ(Evaluate(2, kGs1, "null", false), u"\x1D" u"0110\x1D" u"21123");
  EXPECT_EQ(Evaluate(2, kGs1, "{}", true), u"(01)(10)(21)123");
  // The variable-length amount 3922 needs a separator after it; the fixed-length 3103 does not.
  const std::string weights = "[" + Code("3103", "", "000150") + "," + Code("3922", "", "1995") + "," +
                              Code("10", "", "L") + "]";
  EXPECT_EQ(Evaluate(2, weights, "{}", false), u"\x1D" u"3103000150" u"39221995\x1D" u"10L");
}

struct CodeTexts {
  bool ok;
  std::u16string text;
  std::u16string display;
};

CodeTexts EvaluateCode(bool humanReadable, bool gsSeparators, int kind, const std::string& rules,
                       const std::string& record) {
  // Both markers must be gone after a call, whether it succeeds or fails.
  CodeTexts result{false, u"<untouched>", u"<untouched>"};
  result.ok = EvaluateCodeText(nullptr, humanReadable, gsSeparators, kind, Rules(rules), Parse(record), result.text,
                               result.display);
  return result;
}

TEST(EvaluateCodeValueList, Code128TextAndDisplay) {
  // With gsSeparators off the data text uses full-width characters: U+FF08 and U+FF09 enclose each
  // code, and U+FF1A stands where the other form has 0x1D. The display text is the same in both
  // forms.
  CodeTexts texts = EvaluateCode(false, false, 2, kGs1, kGs1Record);
  EXPECT_TRUE(texts.ok);
  EXPECT_EQ(texts.text,
            u"\uFF1A\uFF0801\uFF0909501101020917\uFF0810\uFF09ABC\uFF1A\uFF0821\uFF09123");
  EXPECT_EQ(texts.display, u"(01)09501101020917(10)ABC(21)123");

  texts = EvaluateCode(false, true, 2, kGs1, kGs1Record);
  EXPECT_EQ(texts.text, u"\x1D" u"0109501101020917" u"10ABC\x1D" u"21123");
  EXPECT_EQ(texts.display, u"(01)09501101020917(10)ABC(21)123");

  // Filtered entries stay in the data; code and value styles shape the display text.
  const std::string styled = "[" + Code("01", "gtin", "", R"(,"codeStyle":1)") + "," +
                             Code("10", "lot", "", R"(,"valueStyle":1)") + "," +
                             Code("21", "", "123", R"(,"filterType":1,"valueStyle":1)") + "," +
                             Code("17", "missing", "", R"(,"valueStyle":1)") + "]";
  // In the display text, codeStyle 1 drops the parentheses around 01, valueStyle 1 ends an entry
  // with a line break, and filterType 1 hides entry 21. Entry 17 has no member in the record and
  // still shows its code. The data text ignores all of these styles.
  texts = EvaluateCode(false, false, 2, styled, kGs1Record);
  EXPECT_EQ(texts.text,
            u"\uFF1A\uFF0801\uFF0909501101020917\uFF0810\uFF09ABC\uFF1A\uFF0821\uFF09123\uFF1A\uFF0817\uFF09");
  EXPECT_EQ(texts.display, u"0109501101020917(10)ABC\r\n(17)\r\n");

  // With humanReadable on, the text takes the styles as well but keeps the filtered entry 21, so
  // it differs from the display text in that entry alone.
  texts = EvaluateCode(true, false, 2, styled, kGs1Record);
  EXPECT_EQ(texts.text, u"0109501101020917(10)ABC\r\n(21)123\r\n(17)\r\n");
  EXPECT_EQ(texts.display, u"0109501101020917(10)ABC\r\n(17)\r\n");
}

TEST(EvaluateCodeValueList, ValueListAndRefusals) {
  const std::string rules = "[" + Piece("", "A") + "," + Piece("id", "", 0, "", R"(,"filterType":1)") + "," +
                           Piece("", "C") + "]";
  // The filtered middle piece counts in the text, ABC, and is missing from the display, AC.
  CodeTexts texts = EvaluateCode(false, false, 1, rules, R"({"id":"B"})");
  EXPECT_TRUE(texts.ok);
  EXPECT_EQ(texts.text, u"ABC");
  EXPECT_EQ(texts.display, u"AC");

  // A refused call empties both outputs rather than leaving the markers.
  for (const auto& [kind, record] : {std::pair<int, const char*>{3, "{}"}, {1, "[]"}, {2, "7"}}) {
    texts = EvaluateCode(false, false, kind, rules, record);
    EXPECT_FALSE(texts.ok);
    EXPECT_EQ(texts.text, u"");
    EXPECT_EQ(texts.display, u"");
  }
}

TEST(EvaluateAt, PicksTheRecord) {
  const std::string rules = "[" + Piece("id", "") + "]";
  const Json::Value list = Parse(R"([{"id":"a"},{"id":"b"}])");
  std::u16string out = u"<untouched>";
  // The index is zero-based, so 1 picks the second record.
  EXPECT_TRUE(EvaluateTextAt(nullptr, 1, Rules(rules), list, 1, out));
  EXPECT_EQ(out, u"b");
  out = u"<untouched>";
  // An index that picks no record leaves the output as it was, unlike an evaluation that fails. A
  // lone object counts as a list of one: index 1 fails and index 0 works.
  EXPECT_FALSE(EvaluateTextAt(nullptr, 1, Rules(rules), list, 2, out));
  EXPECT_FALSE(EvaluateTextAt(nullptr, 1, Rules(rules), Parse(R"({"id":"a"})"), 1, out));
  EXPECT_EQ(out, u"<untouched>");
  EXPECT_TRUE(EvaluateTextAt(nullptr, 1, Rules(rules), Parse(R"({"id":"a"})"), 0, out));
  EXPECT_EQ(out, u"a");

  std::u16string text = u"<untouched>";
  std::u16string display = u"<untouched>";
  EXPECT_TRUE(EvaluateCodeTextAt(nullptr, true, 2, Rules(kGs1), Parse(std::string("[") + kGs1Record + "]"), 0, text,
                                 display));
  EXPECT_EQ(text, u"\x1D" u"0109501101020917" u"10ABC\x1D" u"21123");
  // An empty list has no record 0.
  EXPECT_FALSE(EvaluateCodeTextAt(nullptr, true, 2, Rules(kGs1), Parse("[]"), 0, text, display));
}

// Names come in list order, joined by line breaks and with duplicates kept, while constants are
// skipped.
TEST(DataSourceNames, InListOrder) {
  const std::string rules = "[" + Piece("a", "") + "," + Piece("", "x") + "," + Piece("b", "") + "," +
                           Piece("a", "") + "]";
  std::u16string names = u"old";
  EXPECT_TRUE(ListDataSourceNames(1, Rules(rules), names));
  EXPECT_EQ(names, u"a\r\nb\r\na");
  EXPECT_TRUE(ListDataSourceNames(2, Rules(kGs1), names));
  EXPECT_EQ(names, u"gtin\r\nlot");
  // A list of constants is valid and has no names, so the call succeeds with an empty text. A list
  // without entries fails.
  EXPECT_TRUE(ListDataSourceNames(1, Rules("[" + Piece("", "x") + "]"), names));
  EXPECT_EQ(names, u"");
  EXPECT_FALSE(ListDataSourceNames(3, Rules(rules), names));
  EXPECT_FALSE(ListDataSourceNames(1, Rules("[]"), names));
  // The stale entry proves that a failed parse clears the caller's list.
  std::vector<std::string> list{"stale"};
  EXPECT_FALSE(ParseDataSourceItems(1, Rules("null"), list));
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace orvane
