/*
 * Tests two small text helpers on literal tables. ExpandControlNames turns bracketed names such as
 * <STX> into control characters, with a doubled bracket standing for a plain one, and
 * IsPredefinedLengthAi tells which codes need no separator after their value.
 */
#include <gtest/gtest.h>

#include "engine/gs1/gs1_ai.h"
#include "engine/text/control_names.h"

namespace orvane {
namespace {

TEST(ControlNames, Expansions) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"<STX>AB<ETX>", std::u16string{2, u'A', u'B', 3}},
      {u"a<<b>>c", u"a<b>c"},
      {u"<NUL>", std::u16string(1, u'\0')},
      {u"<DEL><US>", std::u16string{127, 31}},
      {u"<GS>01", std::u16string{29, u'0', u'1'}},
      {u"plain 文本", u"plain 文本"},
  };
  for (const auto& [text, expected] : cases) {
    // The old content must be replaced, not added to.
    std::u16string out = u"old";
    EXPECT_TRUE(ExpandControlNames(text, out));
    EXPECT_EQ(out, expected);
  }
}

TEST(ControlNames, Failures) {
  // Names must be upper case and known, and a single bracket that belongs to no name fails the
  // whole text.
  for (const std::u16string text : {u"<stx>", u"a>b", u"a>", u"<ABCD>", u"<>", u"<STX", u"ab<", u"<XYZ>"}) {
    std::u16string out;
    EXPECT_FALSE(ExpandControlNames(text, out)) << std::string(text.begin(), text.end());
  }
  std::u16string out = u"old";
  // A null pointer fails whatever length is given, and the output is emptied.
  EXPECT_FALSE(ExpandControlNames(nullptr, 3, out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(ExpandControlNames(u"abc", 0, out));
}

TEST(PredefinedLengthAi, Gs1Table) {
  const std::pair<const char*, bool> cases[] = {
      {"00", true},    {"01", true},   {"02", true},   {"04", true},   {"11", true},  {"17", true},
      {"20", true},    {"3103", true}, {"3170", true}, {"3650", true}, {"410", true}, {"415", true},
      {"10", false},   {"21", false},  {"05", false},  {"3900", false}, {"3932", false},
      {"402", false},  {"422", false}, {"7003", false}, {"8005", false}, {"8007", false},
      {"0", false},    {"", false},    {"0a", false},  {"37", false},
  };
  for (const auto& [ai, expected] : cases) EXPECT_EQ(IsPredefinedLengthAi(ai), expected) << ai;
  // The length decides how much is read: two characters of "0123" are the code 01. A length of 3
  // on "01" takes in the terminating zero, and a length of 1 leaves just "0".
  EXPECT_TRUE(IsPredefinedLengthAi("0123", 2));
  EXPECT_FALSE(IsPredefinedLengthAi("01", 3));
  EXPECT_FALSE(IsPredefinedLengthAi("01", 1));
}

}  // namespace
}  // namespace orvane
