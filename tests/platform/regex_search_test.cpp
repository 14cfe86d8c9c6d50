#include "platform/regex/regex_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kest::regex {
namespace {

// The matches as "position+length" joined by ",", or "invalid".
std::string Matches(std::u16string_view pattern, std::u16string_view subject) {
  std::vector<Span> spans;
  if (!FindMatches(pattern, subject, false, spans)) return "invalid";
  std::string out;
  for (const Span& span : spans) {
    if (!out.empty()) out += ",";
    out += std::to_string(span.position) + "+" + std::to_string(span.length);
  }
  return out;
}

// The characters of ECMAScript's WhiteSpace and LineTerminator productions (Zs included), and
// characters that some engines count as space but ECMAScript does not.
constexpr char16_t kEcmaWhiteSpace[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0xA0,   0x1680,
                                        0x2000, 0x2001, 0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F,
                                        0x3000, 0xFEFF};
constexpr char16_t kNotWhiteSpace[] = {u'a', u'0', 0x85, 0x180E, 0x200B, 0x2060, 0x1F, 0x2027};

TEST(RegexSearch, WhiteSpaceIsEcmaScripts) {
  for (const char16_t c : kEcmaWhiteSpace) {
    const std::u16string subject(1, c);
    for (const char16_t* space : {u"\\s", u"[\\s]", u"[^\\S]", u"[x\\s]", u"[\\s\\S]"})
      EXPECT_EQ(Matches(space, subject), "0+1") << std::u16string(space).size() << " U+" << std::hex << int(c);
    for (const char16_t* nonSpace : {u"\\S", u"[\\S]", u"[^\\s]", u"[^x\\s]"})
      EXPECT_EQ(Matches(nonSpace, subject), "") << " U+" << std::hex << int(c);
  }
  for (const char16_t c : kNotWhiteSpace) {
    const std::u16string subject(1, c);
    for (const char16_t* space : {u"\\s", u"[\\s]", u"[^\\S]"})
      EXPECT_EQ(Matches(space, subject), "") << " U+" << std::hex << int(c);
    for (const char16_t* nonSpace : {u"\\S", u"[\\S]", u"[^\\s]", u"[\\s\\S]"})
      EXPECT_EQ(Matches(nonSpace, subject), "0+1") << " U+" << std::hex << int(c);
  }
  // A class with "\S" and other members: either; negated: a space that is none of them.
  EXPECT_EQ(Matches(u"[ \\S]", u"a \u00A0"), "0+1,1+1");
  EXPECT_EQ(Matches(u"[^\\S\u3000]", u"a \u3000"), "1+1");
  EXPECT_EQ(Matches(u"[\\s\\S]*?b", u"\u2028\nab"), "0+4");
}

TEST(RegexSearch, EcmaScriptAnchorsClassesAndEscapes) {
  struct Case {
    std::u16string pattern;
    std::u16string subject;
    std::string expected;
  } cases[] = {
      {u"a$", u"a\n", ""},  // "$" only at the end of the text
      {u"a$", u"ba", "1+1"},
      {u"$", u"ab\n", "3+0"},
      {u"(a|$)", u"a\n", "0+1,2+0"},
      {u"\\$", u"a$b", "1+1"},
      {u"[$]", u"a$b", "1+1"},
      {u"^a", u"\na", ""},  // "^" only at the start
      {u"^a", u"ab", "0+1"},
      {u"[]", u"ab", ""},           // matches nothing
      {u"[^]", u"\n", "0+1"},       // any character
      {u"a[]]", u"a]", ""},         // "[]" then a literal "]"
      {u"[\\]]", u"]", "0+1"},
      {u"\\u0041+", u"AAb", "0+2"},
      {u"[\\u00A0-\\u00A1]", u"\u00A1", "0+1"},
      {u"\\d\\w", u"1_\u0661x", "0+2"},  // \d and \w stay ASCII
      {u"[[:alpha:]]", u"a]", "0+2"},    // "[" in a class is a character, not a POSIX class
      {u"\uFEFFa", u"\uFEFFa", "0+2"},  // a leading U+FEFF is text, not a byte-order mark
      {u"(", u"x", "invalid"},
      {u"[a", u"x", "invalid"},
  };
  for (const Case& c : cases) EXPECT_EQ(Matches(c.pattern, c.subject), c.expected) << c.pattern.size();
}

}  // namespace
}  // namespace kest::regex
