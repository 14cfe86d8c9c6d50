/*
 * Checks conversions between UTF-8, UTF-16 and the ANSI code page, and the splitting of UTF-16
 * into characters. Targets are reused between calls, so old content that survived a conversion
 * would show. A length of -1 means that the text runs to its terminating zero.
 */
#include "common/text/text_convert.h"

#include <gtest/gtest.h>

namespace {

TEST(TextConvert, Utf8ToWideForms) {
  EXPECT_EQ(Utf8ToWide(""), u"");
  EXPECT_EQ(Utf8ToWide("\xE4\xB8\xAD"), u"\u4E2D");
  EXPECT_EQ(Utf8CStrToWide("ab"), u"ab");
  EXPECT_EQ(Utf8CStrToWide(nullptr), u"");
  std::u16string target = u"old";
  EXPECT_EQ(AssignUtf8ToWide("x", target), u"x");
  EXPECT_EQ(Utf8ToWideN("abc", 2, target), u"ab");
  EXPECT_EQ(Utf8ToWideN("abc", -1, target), u"abc");
  EXPECT_EQ(Utf8ToWideN("abc", 0, target), u"");  // a failed conversion leaves the target empty
}

TEST(TextConvert, BuffersFailOnNullOrEmpty) {
  std::vector<char16_t> wide{u'z'};
  EXPECT_FALSE(Utf8ToWideBuffer("abc", 0, wide));
  EXPECT_TRUE(wide.empty());
  EXPECT_FALSE(Utf8ToWideBuffer(nullptr, 3, wide));
  std::vector<char> bytes;
  EXPECT_FALSE(WideToUtf8Buffer(u"", -1, bytes));
  ASSERT_TRUE(WideToUtf8Buffer(u"\u00E9", -1, bytes));
  // Building the string from the whole buffer would expose a terminating zero counted in its size.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "\xC3\xA9");
}

TEST(TextConvert, WideToAnsiHasExactBytesAndNoNul) {
  std::vector<char> bytes;
  ASSERT_TRUE(WideToAnsiBuffer(u"A\u4E2D", -1, bytes));
  // D6 D0 is the GBK form of U+4E2D, so the expected result depends on that code page.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "A\xD6\xD0");
}

TEST(TextConvert, WideToUtf8) {
  std::string target = "old";
  EXPECT_EQ(WideToUtf8(u"\u4E2Dx", target), "\xE4\xB8\xADx");
  EXPECT_EQ(WideToUtf8N(u"abc", 1, target), "a");
  EXPECT_EQ(WideToUtf8N(nullptr, 1, target), "");
}

TEST(TextConvert, SplitUtf16Chars) {
  std::vector<uint32_t> chars;
  const char16_t text[] = {u'A', 0xD83D, 0xDE00, 0};
  ASSERT_TRUE(SplitUtf16Chars(chars, text, -1));
  // A pair is packed, not decoded: the first unit fills the low 16 bits and the second the high
  // 16, giving 0xDE00D83D instead of 0x1F600.
  EXPECT_EQ(chars, (std::vector<uint32_t>{0x41, 0xDE00D83Du}));

  const char16_t loneLow[] = {u'a', 0xDE00, 0};
  EXPECT_FALSE(SplitUtf16Chars(chars, loneLow, -1));
  EXPECT_EQ(chars, (std::vector<uint32_t>{0x61}));  // what came before the broken pair
  const char16_t finalHigh[] = {0xD83D, 0};
  // The terminator ends the text, so the high surrogate has no partner.
  EXPECT_FALSE(SplitUtf16Chars(chars, finalHigh, -1));
  const char16_t highThenLetter[] = {0xD83D, u'x', 0};
  EXPECT_FALSE(SplitUtf16Chars(chars, highThenLetter, -1));
  EXPECT_FALSE(SplitUtf16Chars(chars, text, 0));
  EXPECT_FALSE(SplitUtf16Chars(chars, nullptr, 3));
}

}  // namespace
