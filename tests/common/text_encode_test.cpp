/*
 * Checks the text encoders (hex, URL, XML, Base64) and the strict integer parser against fixed
 * tables and edge cases. Base64 is also run both ways, with encoder output fed back through the
 * decoder, with and without line breaks. The functions treat their target differently on failure,
 * which is why many cases start from a known old value.
 */
#include "common/text/text_encode.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Returns whatever the decoder left in its buffer, even after a failure, so callers need ok to
// tell a refusal from an empty result.
std::string Decode(const std::string& text, bool* ok = nullptr) {
  std::vector<uint8_t> out;
  const bool result = Base64Decode(text.data(), static_cast<int>(text.size()), out);
  if (ok) *ok = result;
  return std::string(out.begin(), out.end());
}

TEST(TextEncode, BytesToHexIsUpperCase) {
  std::string hex = "old";
  const unsigned char bytes[] = {0x0A, 0xFF};
  EXPECT_EQ(BytesToHex(bytes, 2, hex), "0AFF");
  EXPECT_EQ(BytesToHex(bytes, 0, hex), "");
  EXPECT_EQ(BytesToHex(bytes, -1, hex), "");
}

TEST(TextEncode, UrlEncode) {
  std::u16string out;
  // Only letters and digits stay bare in these cases; even - . _ and ~, which RFC 3986 leaves
  // unescaped, are encoded.
  struct Case {
    std::u16string in, out;
  } cases[] = {
      {u"Az09", u"Az09"},
      {u"~", u"%7E"},
      {u" -._", u"%20%2D%2E%5F"},
      {u"\u00E9", u"%C3%A9"},
      {u"\u4E2D", u"%E4%B8%AD"},
      {std::u16string{0xD83D, 0xDE00}, u"%F0%9F%98%80"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(UrlEncodeString(c.in, out));
    EXPECT_EQ(out, c.out);
  }
  out = u"kept";
  EXPECT_FALSE(UrlEncode(u"abc", 0, out));
  // Empty input is refused before the target is touched, while a broken surrogate pair further
  // down replaces it with the part already encoded.
  EXPECT_EQ(out, u"kept");
  EXPECT_FALSE(UrlEncode(nullptr, 3, out));
  ASSERT_TRUE(UrlEncode(u"a b", 3, out));
  EXPECT_EQ(out, u"a%20b");
  EXPECT_FALSE(UrlEncodeString(std::u16string{u'a', 0xDE00}, out));
  EXPECT_EQ(out, u"a");
  EXPECT_FALSE(UrlEncodeString(std::u16string{u'b', 0xD83D}, out));
  EXPECT_FALSE(UrlEncodeString(u"", out));
}

TEST(TextEncode, XmlEscape) {
  std::u16string out;
  ASSERT_TRUE(XmlEscape(u"a\"b&c'd<e>f", out));
  EXPECT_EQ(out, u"a&#34;b&amp;c&#39;d&lt;e&gt;f");
  EXPECT_FALSE(XmlEscape(u"", out));
}

TEST(TextEncode, WideToBase64) {
  std::u16string out;
  ASSERT_TRUE(WideToBase64(u"\u4E2D", out));
  // "5Lit" stands for the bytes E4 B8 AD, so the text goes through UTF-8 first.
  EXPECT_EQ(out, u"5Lit");
  EXPECT_FALSE(WideToBase64(u"", out));
}

TEST(TextEncode, TryParseInt) {
  // Digits beyond the int range succeed with the nearest limit. Spaces, trailing letters and a
  // lone sign are refused, and the 4242 below shows that the target then keeps its value.
  struct Case {
    std::string text;
    bool ok;
    int value;
  } cases[] = {
      {"-12", true, -12},         {"+7", true, 7},
      {"0", true, 0},             {"12a", false, 0},
      {" 1", false, 0},           {"", false, 0},
      {"-", false, 0},            {"+", false, 0},
      {"99999999999", true, INT_MAX}, {"-99999999999", true, INT_MIN},
      {"2147483647", true, INT_MAX},  {"-2147483648", true, INT_MIN},
      {"1 ", false, 0},
  };
  for (const auto& c : cases) {
    int value = 4242;
    EXPECT_EQ(TryParseIntA(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : 4242) << c.text;
    int wide = 4242;
    // Widening char by char is enough because the cases are pure ASCII.
    EXPECT_EQ(TryParseInt(std::u16string(c.text.begin(), c.text.end()), wide), c.ok) << c.text;
    EXPECT_EQ(wide, value);
  }
}

TEST(TextEncode, Base64EncodeFollowsRfc4648) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xFF\xFE", "//4="},
  };
  std::string out;
  for (const auto& c : cases) {
    Base64Encode(c.in.data(), c.in.size(), out, false);
    EXPECT_EQ(out, c.out);
    bool ok = false;
    EXPECT_EQ(Decode(out, &ok), c.in);
    EXPECT_TRUE(ok);
  }
}

TEST(TextEncode, Base64LineBreaks) {
  std::string out;
  const std::string bytes57(57, 'x');
  Base64Encode(bytes57.data(), 57, out, true);
  // 57 bytes make 19 groups of three, so 76 characters, and a full line gets its break even when
  // nothing follows: 78.
  ASSERT_EQ(out.size(), 78u);
  EXPECT_EQ(out.substr(76), "\r\n");
  const std::string bytes58(58, 'x');
  Base64Encode(bytes58.data(), 58, out, true);
  // The 58th byte starts a second line of four characters, which is not full and so ends without a
  // break.
  ASSERT_EQ(out.size(), 76u + 2 + 4);
  EXPECT_EQ(out.substr(76, 2), "\r\n");
  EXPECT_EQ(out.find('\r', 78), std::string::npos);
  Base64Encode(bytes58.data(), 58, out, false);
  EXPECT_EQ(out.find('\n'), std::string::npos);
}

TEST(TextEncode, Base64DecodeAcceptsItsOwnOutputWithLineBreaks) {
  std::string data;
  // Steps of 7 modulo 256 reach every byte value within the first 256 entries.
  for (int i = 0; i < 300; ++i) data.push_back(static_cast<char>(i * 7));
  // The lengths cover each padding form and both sides of a line end; 57, 114 and 171 end exactly
  // on one.
  for (size_t n : {1u, 2u, 3u, 56u, 57u, 58u, 114u, 171u, 300u}) {
    std::string encoded;
    Base64Encode(data.data(), n, encoded, true);
    bool ok = false;
    EXPECT_EQ(Decode(encoded, &ok), data.substr(0, n)) << n;
    EXPECT_TRUE(ok) << n;
  }
  bool ok = false;
  EXPECT_EQ(Decode("Zm9v\r\nYmFy\r\n", &ok), "foobar");
  EXPECT_TRUE(ok);
  // A line break may also fall inside a group of four.
  EXPECT_EQ(Decode("Zm\r\n9v", &ok), "foo");
  EXPECT_TRUE(ok);
}

TEST(TextEncode, Base64DecodeRefusals) {
  // Padding is required, must end the text and may fill two places at most. Line breaks alone
  // count as empty input, and the last case holds bytes that are negative where char is signed.
  const char* bad[] = {"", "Z", "Zg", "Zg=a", "Z===", "Zm9=Zm9v", "Zm9v*m9v", "Zm9vY", "Zm9vYmF",
                       "\r\n\r\n", "Zm\xC3\xA9"};
  for (const char* text : bad) {
    bool ok = true;
    Decode(text, &ok);
    EXPECT_FALSE(ok) << text;
  }
  std::vector<uint8_t> out;
  EXPECT_FALSE(Base64Decode(nullptr, 4, out));
}

}  // namespace
