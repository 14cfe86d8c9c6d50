/*
 * Exercises LFXFormatText, which puts a text through a fixed chain of steps set by a JSON rule.
 * FormatValue is the common path: it wraps the value in a one-member record, runs the rule and
 * returns the text or a marker, and Rule and Rules build the JSON for find-and-replace. Besides
 * plain results, the tests pin what a template may not do: grow a text past
 * kMaxFormattedTextLength, stall on a slow expression, or pass off a failing script as a result.
 */
#include "engine/format/format_text.h"

#include <gtest/gtest.h>

#include <chrono>

#include "common/text/text_convert.h"
#include "tests/engine/test_json.h"
#include "tests/engine/fake_data_store.h"

namespace orvane {
namespace {

using orvane::testing::Parse;

// The rule's result on one value, or "<failed>".
std::u16string FormatValue(const std::string& format, const std::u16string& value, LuaData* data = nullptr) {
  LFXFormatText item;
  if (!item.Load(format)) return u"<not loaded>";
  Json::Value record(Json::objectValue);
  std::string utf8;
  record["v"] = WideToUtf8(value, utf8);
  std::u16string out = u"<untouched>";
  return item.Format(data, "v", record, out, 0) ? out : u"<failed>";
}

struct Case {
  std::string format;
  std::u16string value;
  std::u16string expected;
};

// Case changes touch ASCII letters alone, so é stays. A count larger than the text empties it, and
// later steps still run. Keeping 2 on both sides of "abc" returns it whole, because the parts
// would overlap, and a surrogate pair counts as one character.
TEST(FormatText, TextSteps) {
  // fillType 0 fills on the left, 1 on the right, and fillChar has to be a single character. The
  // cut keeps the left end after filling: "1" filled on the left to 5 is "00001" and cut to 3 is
  // "000", so the value is lost; filled on the right it becomes "100".
  const Case cases[] = {
      {"null", u" aB ", u" aB "},
      {"{}", u" aB ", u" aB "},
      {R"({"caseType":1})", u"abz-é", u"ABZ-é"},
      {R"({"caseType":2})", u"ABZ-É", u"abz-É"},
      {R"({"caseType":3})", u"aB", u"aB"},
      {R"({"trimLeft":true,"trimRight":true})", u" ab ", u"ab"},
      {R"({"trimLeft":true,"trimRight":true})", u" ", u""},
      {R"({"trimLeft":true,"trimRight":true})", u"\t\r\n\u3000", u""},
      {R"({"trimLeft":true})", u" ab ", u"ab "},
      {R"({"trimRight":false})", u" ab ", u" ab "},
      {R"({"removeLeft":true,"removeLeftCount":2})", u"abcd", u"cd"},
      {R"({"removeLeft":true,"removeLeftCount":5})", u"abc", u""},
      {R"({"removeLeft":true,"removeLeftCount":5,"prefix":"P"})", u"abc", u"P"},
      {R"({"removeRight":true,"removeRightCount":1})", u"abc", u"ab"},
      {R"({"removeLeft":true,"removeLeftCount":0})", u"abc", u"abc"},
      {R"({"removeLeft":true})", u"abc", u"abc"},
      {R"({"keepLeft":true,"keepLeftCount":2,"keepRight":true,"keepRightCount":2})", u"abcdef", u"abef"},
      {R"({"keepLeft":true,"keepLeftCount":2,"keepRight":true,"keepRightCount":2})", u"abc", u"abc"},
      {R"({"keepLeft":true,"keepLeftCount":2})", u"abcdef", u"ab"},
      {R"({"keepRight":true,"keepRightCount":2})", u"abcdef", u"ef"},
      {R"({"keepLeft":true,"keepLeftCount":1})", u"\U0001F600x", u"\U0001F600"},
      {R"({"keepRight":true,"keepRightCount":1})", u"x\U0001F600", u"\U0001F600"},
      {R"({"fillMin":true,"fillMinCount":6,"fillType":0,"fillChar":"0"})", u"123", u"000123"},
      {R"({"fillMin":true,"fillMinCount":6,"fillType":1,"fillChar":"0"})", u"123", u"123000"},
      {R"({"fillMin":true,"fillMinCount":6,"fillType":0,"fillChar":"ab"})", u"123", u"123"},
      {R"({"fillMin":true,"fillMinCount":3,"fillType":0,"fillChar":"0"})", u"", u"000"},
      {R"({"fillMin":true,"fillMinCount":3,"fillType":2,"fillChar":"0"})", u"", u""},
      {R"({"fillMin":true,"fillMinCount":3,"fillType":0})", u"", u""},
      {R"({"fillMin":true,"fillMinCount":3,"fillType":0,"fillChar":"\u4e2d"})", u"1", u"中中1"},
      {R"({"fillMax":true,"fillMaxCount":3})", u"12345", u"123"},
      {R"({"fillMin":true,"fillMinCount":5,"fillType":0,"fillChar":"0","fillMax":true,"fillMaxCount":3})", u"1",
       u"000"},
      {R"({"fillMin":true,"fillMinCount":5,"fillType":1,"fillChar":"0","fillMax":true,"fillMaxCount":3})", u"1",
       u"100"},
      {R"({"prefix":"<STX>","prefixExt":true})", u"x", u"\x02x"},
      {R"({"prefix":"<XYZ>","prefixExt":true})", u"x", u"x"},
      {R"({"prefix":"<STX>"})", u"x", u"<STX>x"},
      {R"({"suffix":"<CR><LF>","suffixExt":true})", u"x", u"x\r\n"},
      {R"({"prefix":"[","suffix":"]","caseType":1})", u"x", u"[X]"},
      {R"({"prefix":"","suffix":5})", u"x", u"x"},
      // Steps run in the fixed order: case, trim, remove, keep, fill, cut, rules, affixes.
      {R"({"caseType":1,"trimLeft":true,"removeLeft":true,"removeLeftCount":1,"keepLeft":true,"keepLeftCount":3,)"
       R"("fillMin":true,"fillMinCount":4,"fillType":1,"fillChar":"_","find":[{"first":false,"actionType":0,)"
       R"("pattenType":0,"name":"n","patten":"_","value":"."}],"prefix":"<"})",
       u"  abcdefg", u"<BCD."},
  };
  // The last case step by step: upper case and left trim give "ABCDEFG", removing one gives
  // "BCDEFG", keeping three "BCD", filling to four "BCD_", the rule turns the underscore into a
  // dot, and the prefix comes on last.
  for (const Case& c : cases) EXPECT_EQ(FormatValue(c.format, c.value), c.expected) << c.format;
}

TEST(FormatText, LoadRefusesNonObjectRoots) {
  for (const char* text : {"[]", "\"x\"", "5", "{", ""}) {
    LFXFormatText item;
    EXPECT_FALSE(item.Load(text)) << text;
  }
}

TEST(FormatText, MissingMemberIsAnEmptyValue) {
  LFXFormatText item;
  ASSERT_TRUE(item.Load(R"({"prefix":"No."})"));
  std::u16string out;
  EXPECT_TRUE(item.Format(nullptr, "missing", Parse("{}"), out, 0));
  EXPECT_EQ(out, u"No.");
  // The same out is used again: Format replaces its content, or this would read "No.No.".
  EXPECT_TRUE(item.Format(nullptr, "v", Parse("[1]"), out, 0));
  EXPECT_EQ(out, u"No.");
  EXPECT_TRUE(item.Format(nullptr, "v", Parse(R"({"v":2.0})"), out, 0));
  EXPECT_EQ(out, u"No.2.0");
}

// Pattern and value go into the JSON unescaped, so a backslash has to be doubled for JSON and
// again for C++: four in the source reach the expression as one.
std::string Rule(int action, int type, const std::string& pattern, const std::string& value, bool first = false) {
  return R"({"first":)" + std::string(first ? "true" : "false") + R"(,"actionType":)" + std::to_string(action) +
         R"(,"pattenType":)" + std::to_string(type) + R"(,"name":"r","patten":")" + pattern + R"(","value":")" +
         value + R"("})";
}

std::string Rules(const std::string& list) { return R"({"find":[)" + list + "]}"; }

// Actions 0 to 5 replace the match, insert before it, insert after it, delete it, drop what
// precedes the first match, and drop what follows it; 6 does nothing. Matches are taken from left
// to right without overlap, so "aaaa" holds "aa" twice and becomes "bb".
TEST(FormatText, FindReplaceRules) {
  // pattenType 0 is plain text, 1 a regular expression and 2 a wildcard, where ? stands for one
  // character and * for the shortest run of at least one: "a*c" takes "abc" out of "abcbc", and
  // "ab*" finds nothing in "ab". Dots and parentheses are literal in a wildcard.
  const Case cases[] = {
      {Rules(Rule(0, 0, "aa", "b")), u"aaaa", u"bb"},
      {Rules(Rule(0, 0, "aa", "b", true)), u"aaaa", u"baa"},
      {Rules(Rule(0, 0, "aa", "")), u"aaab", u"ab"},
      {Rules(Rule(1, 0, "b", "<")), u"abcb", u"a<bc<b"},
      {Rules(Rule(2, 0, "b", ">")), u"abcb", u"ab>cb>"},
      {Rules(Rule(3, 0, "b", "ignored")), u"abcb", u"ac"},
      {Rules(Rule(4, 0, "-", "")), u"AB-CD-EF", u"-CD-EF"},
      {Rules(Rule(5, 0, "-", "")), u"AB-CD-EF", u"AB-"},
      {Rules(Rule(6, 0, "-", "")), u"AB-CD", u"AB-CD"},
      {Rules(Rule(0, 3, "-", "")), u"AB-CD", u"AB-CD"},
      {Rules(Rule(0, 0, "x", "y")), u"abc", u"abc"},
      {Rules(Rule(0, 1, "[0-9]+", "#")), u"a12b345", u"a#b#"},
      {Rules(Rule(0, 1, "[0-9]+", "#", true)), u"a12b345", u"a#b345"},
      {Rules(Rule(0, 1, "B", "#")), u"abc", u"abc"},
      {Rules(Rule(0, 1, "\\\\d{2}", "#")), u"1234", u"##"},
      {Rules(Rule(0, 2, "a*c", "X")), u"abcbc", u"Xbc"},
      {Rules(Rule(0, 2, "ab*", "X")), u"abcd", u"Xd"},
      {Rules(Rule(0, 2, "ab*", "X")), u"ab", u"ab"},
      {Rules(Rule(0, 2, "a?c", "X")), u"abc ac", u"X ac"},
      {Rules(Rule(0, 2, "a.c", "X")), u"abc a.c", u"abc X"},
      {Rules(Rule(0, 2, "?", "X", true)), u"abc", u"Xbc"},
      {Rules(Rule(0, 2, "(1)", "X")), u"a(1)b", u"aXb"},
      // An invalid expression does nothing and the next rule still runs.
      {Rules(Rule(0, 1, "(", "X") + "," + Rule(0, 0, "a", "b")), u"a(", u"b("},
      // Rules run in order on the result of the previous one.
      {Rules(Rule(0, 0, "a", "b") + "," + Rule(0, 0, "b", "c")), u"ab", u"cc"},
      // A character outside the BMP is one character: its surrogate pair is never split.
      {Rules(Rule(0, 1, ".", "x")), u"a\U0001F600b", u"xxx"},
      {Rules(Rule(0, 1, "b", "x")), u"\U0001F600b", u"\U0001F600x"},
      // ECMAScript's "$" and "\s".
      {Rules(Rule(0, 1, "a$", "x")), u"a\n", u"a\n"},
      {Rules(Rule(0, 1, "\\\\s", "_")), u"a\u00A0b\uFEFFc\u3000d", u"a_b_c_d"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatValue(c.format, c.value), c.expected) << c.format;
}

TEST(FormatText, IncompleteRulesAreSkipped) {
  const std::string format = Rules(
      R"({"first":false,"actionType":0,"pattenType":0,"name":"","patten":"a","value":"x"},)"
      R"({"first":false,"actionType":0,"pattenType":0,"name":"n","patten":"a"},)"
      R"({"first":0,"actionType":0,"pattenType":0,"name":"n","patten":"a","value":"x"},5,)" +
      Rule(0, 0, "a", "y"));
  LFXFormatText item;
  ASSERT_TRUE(item.Load(format));
  // Load drops an incomplete rule instead of failing: one has an empty name, one no value, one a
  // number for "first", and one is not an object. Had the first or third survived, a would become
  // x.
  EXPECT_EQ(item.rules.size(), 1u);
  EXPECT_EQ(FormatValue(format, u"a"), u"y");
}

TEST(FormatText, RegularExpressionsOnLongTextsAndHostilePatterns) {
  const std::u16string longText(50000, u'a');
  EXPECT_EQ(FormatValue(Rules(Rule(0, 2, "*b", "X")), longText), longText);
  EXPECT_EQ(FormatValue(Rules(Rule(0, 1, "a+$", "X")), longText), u"X");
  // Catastrophic backtracking ends within the engine's match limit instead of stalling the job.
  const auto start = std::chrono::steady_clock::now();
  const std::u16string hostile = std::u16string(60, u'a') + u"x";
  // Sixty letters can be split into a and aa in about 2.5 million million ways, and the final x
  // defeats them all. No match and a stopped match both leave the text as it was, so it is the
  // time bound below that tells them apart from a stall.
  EXPECT_EQ(FormatValue(Rules(Rule(0, 1, "(a|aa)+$", "X")), hostile), hostile);
  EXPECT_EQ(FormatValue(Rules(Rule(0, 1, "^(\\\\w+\\\\s?)*$", "X")), longText + u"!"), longText + u"!");
  // The match limit ends both in well under a second; the bound leaves room for a loaded machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

// Lengths and rule chains from a template cannot make the text grow without bound.
TEST(FormatText, HostileLengthsStayBounded) {
  const std::u16string filled =
      FormatValue(R"({"fillMin":true,"fillMinCount":2147483647,"fillType":0,"fillChar":"0"})", u"1");
  EXPECT_EQ(filled.size(), kMaxFormattedTextLength);
  EXPECT_EQ(filled.back(), u'1');

  // Every rule multiplies the length by ten; the rule that would pass the limit does nothing.
  std::string chain;
  // Six rules take one letter to 1000000; the seventh would make 10000000 and is skipped, and so
  // is each one after it.
  for (int i = 0; i < 30; ++i) chain += (i > 0 ? "," : "") + Rule(0, 0, "a", "aaaaaaaaaa");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(FormatValue(Rules(chain), u"a"), std::u16string(1000000, u'a'));
  // Inserting before 600000 letters would give 1200000, over the limit, so the rule is skipped
  // whole rather than applied to some of the matches.
  EXPECT_EQ(FormatValue(Rules(Rule(1, 0, "a", "x")), std::u16string(600000, u'a')).size(), 600000u);
  // Many matches in a long text take linear time.
  std::u16string pairs;
  for (int i = 0; i < 300000; ++i) pairs += u"ab";
  EXPECT_EQ(FormatValue(Rules(Rule(3, 0, "a", "")), pairs), std::u16string(300000, u'b'));
  EXPECT_EQ(FormatValue(Rules(Rule(1, 0, "b", "x")), pairs).size(), 900000u);
  // Linear work ends in well under a second; the bound leaves room for a loaded machine and the sanitizers.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST(FormatText, UnicodeEscapesInExpressions) {
  // The escape reaches the expression engine undecoded, since the doubled backslash in the JSON
  // stands for a plain one; the two characters form one match.
  EXPECT_EQ(FormatValue(Rules(Rule(0, 1, "[\\\\u4e00-\\\\u9fa5]+", "#")), u"ab\u4E2D\u6587cd"), u"ab#cd");
}

TEST(FormatText, ScriptStep) {
  orvane::testing::FakeDataStore store;
  // The script sees the value after the case step, as "ab", and its return value replaces the text
  // before the prefix is added.
  const std::string script = R"({"caseType":2,"lua":"function format(r) kest_data_set('seen', r.v) return r.v .. '!' end",)"
                             R"("prefix":"<"})";
  EXPECT_EQ(FormatValue(script, u"AB", &store), u"<ab!");
  EXPECT_EQ(store.values["seen"], "ab");

  LFXFormatText item;
  ASSERT_TRUE(item.Load(R"({"lua":"function format(r) error('bad') end","prefix":"P"})"));
  Json::Value record = Parse(R"({"v":"x"})");
  std::u16string out = u"old";
  // The last argument decides what a failed call leaves behind: 0 clears out, 1 puts the error
  // message there, without the prefix.
  EXPECT_FALSE(item.Format(nullptr, "v", record, out, 0));
  EXPECT_EQ(out, u"");
  EXPECT_FALSE(item.Format(nullptr, "v", record, out, 1));
  std::string message;
  WideToUtf8(out, message);
  EXPECT_NE(message.find("bad"), std::string::npos) << message;
  EXPECT_EQ(message.find('P'), std::string::npos);
}

}  // namespace
}  // namespace orvane
