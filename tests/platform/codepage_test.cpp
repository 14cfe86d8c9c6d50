#include "platform/codepage/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace kest::codepage {
namespace {

// Independent oracle: glibc's iconv straight from UTF-8 to GBK.
std::string IconvUtf8ToGbk(const std::string& utf8) {
  iconv_t cd = iconv_open("GBK", "UTF-8");
  std::string out(utf8.size() * 2 + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* dst = out.data();
  size_t outLeft = out.size();
  iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

TEST(Utf, RoundTripsAllPlanes) {
  const std::string text = "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z";  // A é 中 😀 z
  const std::u16string wide = Utf8ToUtf16(text);
  EXPECT_EQ(wide, (std::u16string{u'A', 0xE9, 0x4E2D, 0xD83D, 0xDE00, u'z'}));
  EXPECT_EQ(Utf16ToUtf8(wide), text);
}

TEST(Utf, MalformedUtf8BecomesReplacement) {
  struct Case {
    std::string in;
    std::u16string out;
  } cases[] = {
      {"\x80", u"\uFFFD"},                       // lone continuation byte
      {"a\xC3", u"a\uFFFD"},                     // truncated sequence at the end
      {"\xE4\xB8z", u"\uFFFDz"},                 // truncated, maximal subpart replaced once
      {"\xC0\xAF", u"\uFFFD\uFFFD"},             // overlong form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},   // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << c.in;
}

TEST(Utf, UnpairedSurrogatesBecomeReplacement) {
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83D}), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDE00, u'a'}), "\xEF\xBF\xBD" "a");
}

TEST(Ansi, Gbk936MatchesIconv) {
  ASSERT_EQ(AnsiCodePage(), 936);
  const std::string utf8 = "\xE6\x89\x93\xE5\x8D\xB0\xE6\x88\x90\xE5\x8A\x9F\xEF\xBC\x81 ok";  // 打印成功！ ok
  std::string ansi;
  ASSERT_TRUE(Utf16ToAnsi(Utf8ToUtf16(utf8), ansi));
  EXPECT_EQ(ansi, IconvUtf8ToGbk(utf8));
  std::u16string back;
  ASSERT_TRUE(AnsiToUtf16(ansi, back));
  EXPECT_EQ(Utf16ToUtf8(back), utf8);
}

TEST(Ansi, UnmappableCharactersBecomeQuestionMarks) {
  std::string ansi;
  // U+1F600 (a pair) and a lone high surrogate have no GBK form: one '?' each.
  ASSERT_TRUE(Utf16ToAnsi(std::u16string{u'a', 0xD83D, 0xDE00, u'b', 0xD800, u'c'}, ansi));
  EXPECT_EQ(ansi, "a?b?c");
}

TEST(Ansi, CodePageIsProcessWideAndAnUnknownOneIsRefusedWhenSet) {
  ASSERT_TRUE(SetAnsiCodePage(1252));
  std::string ansi;
  ASSERT_TRUE(Utf16ToAnsi(u"\u00E9", ansi));
  EXPECT_EQ(ansi, "\xE9");
  for (int unknown : {999999, -1, 0}) {
    EXPECT_FALSE(SetAnsiCodePage(unknown)) << unknown;
    EXPECT_EQ(AnsiCodePage(), 1252);
  }
  // Conversions go on with the code page that was kept.
  ASSERT_TRUE(Utf16ToAnsi(u"\u00E9", ansi));
  EXPECT_EQ(ansi, "\xE9");
  ASSERT_TRUE(SetAnsiCodePage(936));
  ASSERT_TRUE(Utf16ToAnsi(u"\u4E2D", ansi));
  EXPECT_EQ(ansi, "\xD6\xD0");
}

}  // namespace
}  // namespace kest::codepage
