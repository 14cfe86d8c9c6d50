/*
 * Table-driven checks that WrapText puts CR LF after each full run of width characters and leaves
 * the output alone when it refuses.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "label/text/wrap_text.h"

namespace orvane {
namespace {

TEST(WrapText, BreaksAfterEveryWidthCharacters) {
  // LF restarts the count: ab, LF, cdef at width 3 breaks after cde. Tab and CR count nothing; a
  // surrogate pair counts once.
  const std::tuple<std::u16string, int, std::u16string> cases[] = {
      {u"abcdef", 3, u"abc\r\ndef\r\n"},
      {u"ab\ncdef", 3, u"ab\ncde\r\nf"},
      {u"ab", 3, u"ab"},
      {u"a\tbc\rde", 2, u"a\tb\r\nc\rd\r\ne"},
      {u"\U0001F600\U0001F600x", 2, u"\U0001F600\U0001F600\r\nx"},
      {u"e\u0301e\u0301e", 2, u"e\u0301e\u0301\r\ne"},
      {u"中文字", 1, u"中\r\n文\r\n字\r\n"},
  };
  for (const auto& [text, width, expected] : cases) {
    std::u16string out = u"old";
    EXPECT_TRUE(WrapText(text, width, out));
    EXPECT_EQ(out, expected);
  }
}

TEST(WrapText, RefusesEmptyTextAndWidth) {
  std::u16string out = u"old";
  EXPECT_FALSE(WrapText(u"", 3, out));
  EXPECT_FALSE(WrapText(u"abc", 0, out));
  EXPECT_FALSE(WrapText(nullptr, 3, 3, out));
  EXPECT_EQ(out, u"old");
}

}  // namespace
}  // namespace orvane
