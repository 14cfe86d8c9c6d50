/*
 * Encodes bytes and text as hex, percent-encoding, XML escapes and Base64, decodes Base64 and
 * parses integers. Percent-encoding and WideToBase64 first turn UTF-16 into UTF-8 and then encode
 * its bytes, while XmlEscape works on the UTF-16 units directly. Several encoders return false for
 * empty text as well as for bad input, so a caller for whom empty is valid must test for it first.
 */
#include "common/text/text_encode.h"

#include <climits>
#include <cstdio>

#include "common/text/text_convert.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool IsAsciiAlnum(char16_t u) {
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// Takes one whole character, so count is 1, or 2 for a surrogate pair. U+00E9 has the UTF-8 bytes
// C3 A9 and gives "%C3%A9".
void AppendPercentEncoded(const char16_t* units, int count, std::u16string& target) {
  std::string utf8;
  WideToUtf8N(units, count, utf8);
  // The unsigned type keeps b >> 4 within 0 to 15 for bytes from 0x80 up, as the digit table
  // needs.
  for (unsigned char b : utf8) {
    target.push_back(u'%');
    target.push_back(static_cast<char16_t>(kHexDigits[b >> 4]));
    target.push_back(static_cast<char16_t>(kHexDigits[b & 15]));
  }
}

// -1 for bytes outside the alphabet ('=' included).
int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

template <typename String>
bool TryParseIntImpl(const String& text, int& value) {
  if (text.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (text[0] == '-' || text[0] == '+') {
    negative = text[0] == '-';
    i = 1;
  }
  // A sign with no digit after it is not a number.
  if (i >= text.size()) return false;
  long long magnitude = 0;
  for (; i < text.size(); ++i) {
    const auto c = text[i];
    if (c < '0' || c > '9') return false;
    // Growth stops once the magnitude passes 2147483648, so a digit string of any length cannot
    // overflow. The loop still runs on, so a later non-digit is refused: "99999999999" saturates,
    // while "99999999999x" gives false.
    if (magnitude <= static_cast<long long>(INT_MAX) + 1) magnitude = magnitude * 10 + (c - '0');
  }
  // The negative limit is one larger, so "-2147483648" is exact and "-2147483649" saturates to
  // INT_MIN.
  if (negative)
    value = magnitude > static_cast<long long>(INT_MAX) + 1 ? INT_MIN : static_cast<int>(-magnitude);
  else
    value = magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
  return true;
}

}  // namespace

std::string& BytesToHex(const void* bytes, int length, std::string& target) {
  target.clear();
  if (bytes == nullptr || length <= 0) return target;
  const auto* p = static_cast<const unsigned char*>(bytes);
  target.reserve(static_cast<size_t>(length) * 2);
  for (int i = 0; i < length; ++i) {
    // High half first: the bytes 0A FF give "0AFF".
    target.push_back(kHexDigits[p[i] >> 4]);
    target.push_back(kHexDigits[p[i] & 15]);
  }
  return target;
}

bool UrlEncode(const char16_t* text, int length, std::u16string& target) {
  // Returns before target is cleared, so a null or empty text leaves its old content, unlike
  // UrlEncodeString.
  if (text == nullptr || length <= 0) return false;
  return UrlEncodeString(std::u16string(text, static_cast<size_t>(length)), target);
}

// Escapes everything but ASCII letters and digits, so a space becomes "%20" and '-', '_' and '.'
// are escaped too. text and target must be different strings, as target is cleared before text is
// read.
bool UrlEncodeString(const std::u16string& text, std::u16string& target) {
  target.clear();
  if (text.empty()) return false;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t u = text[i];
    if (!IsSurrogate(u)) {
      if (IsAsciiAlnum(u))
        target.push_back(u);
      else
        AppendPercentEncoded(&text[i], 1, target);
      continue;
    }
    // A lone or misordered surrogate has no UTF-8 form; target keeps what was encoded before it.
    if (IsLowSurrogate(u) || i + 1 >= n || !IsLowSurrogate(text[i + 1])) return false;
    // The two units must be converted together to form one four-byte sequence: U+1F600 gives
    // "%F0%9F%98%80".
    AppendPercentEncoded(&text[i], 2, target);
    ++i;
  }
  return true;
}

bool XmlEscape(const std::u16string& text, std::u16string& target) {
  target.clear();
  if (text.empty()) return false;
  target.reserve(text.size());
  // One pass over the source, so the '&' of an inserted escape is not escaped again. Surrogates
  // and control characters are copied as they are.
  for (char16_t u : text) {
    switch (u) {
      case u'"': target += u"&#34;"; break;
      case u'&': target += u"&amp;"; break;
      case u'\'': target += u"&#39;"; break;
      case u'<': target += u"&lt;"; break;
      case u'>': target += u"&gt;"; break;
      default: target.push_back(u);
    }
  }
  return true;
}

bool WideToBase64(const std::u16string& text, std::u16string& target) {
  target.clear();
  if (text.empty()) return false;
  std::string utf8;
  WideToUtf8(text, utf8);
  std::string encoded;
  Base64Encode(utf8.data(), utf8.size(), encoded, false);
  target.assign(encoded.begin(), encoded.end());
  return true;
}

bool TryParseInt(const std::u16string& text, int& value) { return TryParseIntImpl(text, value); }
bool TryParseIntA(const std::string& text, int& value) { return TryParseIntImpl(text, value); }

void Base64Encode(const void* bytes, size_t length, std::string& target, bool lineBreaks) {
  target.clear();
  const auto* p = static_cast<const unsigned char*>(bytes);
  if (p == nullptr) return;
  target.reserve(length * 3 / 2);
  int lineCount = 0;
  size_t i = 0;
  // Three bytes make four characters of six bits each: "Man" gives "TWFu".
  for (; i + 3 <= length; i += 3) {
    const unsigned b0 = p[i], b1 = p[i + 1], b2 = p[i + 2];
    target.push_back(kBase64Alphabet[b0 >> 2]);
    target.push_back(kBase64Alphabet[((b0 & 3) << 4) | (b1 >> 4)]);
    target.push_back(kBase64Alphabet[((b1 & 15) << 2) | (b2 >> 6)]);
    target.push_back(kBase64Alphabet[b2 & 63]);
    if (lineBreaks) {
      lineCount += 4;
      // 76 characters are 19 groups, or 57 bytes. The break follows the group at once, so an input
      // of exactly 57 bytes ends with one.
      if (lineCount >= 76) {
        target += "\r\n";
        lineCount = 0;
      }
    }
  }
  const size_t rest = length - i;
  // The missing bits are zero and '=' fills the group: "M" gives "TQ==" and, in the branch below,
  // "Ma" gives "TWE=".
  if (rest == 1) {
    const unsigned b0 = p[i];
    target.push_back(kBase64Alphabet[b0 >> 2]);
    target.push_back(kBase64Alphabet[(b0 & 3) << 4]);
    target += "==";
  } else if (rest == 2) {
    const unsigned b0 = p[i], b1 = p[i + 1];
    target.push_back(kBase64Alphabet[b0 >> 2]);
    target.push_back(kBase64Alphabet[((b0 & 3) << 4) | (b1 >> 4)]);
    target.push_back(kBase64Alphabet[(b1 & 15) << 2]);
    target.push_back('=');
  }
}

bool Base64Decode(const char* text, int length, std::vector<uint8_t>& out) {
  out.clear();
  if (text == nullptr || length < 1) return false;
  std::string clean;
  clean.reserve(static_cast<size_t>(length));
  // Only line breaks are skipped; a space or tab is kept and fails the decoding later.
  for (int i = 0; i < length; ++i)
    if (text[i] != '\r' && text[i] != '\n') clean.push_back(text[i]);
  if (clean.size() <= 2) return false;
  out.reserve(2 * clean.size() / 3);

  // The last two characters are held back because only they may be '='. Anywhere earlier it has no
  // Base64 value and is refused.
  const size_t body = clean.size() - 2;
  int group[4];
  int pending = 0;
  for (size_t i = 0; i < body; ++i) {
    const int v = Base64Value(static_cast<unsigned char>(clean[i]));
    // out may already hold decoded bytes here, so it counts only when the result is true.
    if (v < 0) return false;
    group[pending++] = v;
    if (pending == 4) {
      out.push_back(static_cast<uint8_t>((group[0] << 2) | (group[1] >> 4)));
      out.push_back(static_cast<uint8_t>(((group[1] & 15) << 4) | (group[2] >> 2)));
      out.push_back(static_cast<uint8_t>(((group[2] & 3) << 6) | group[3]));
      pending = 0;
    }
  }
  // With two characters held back, exactly two must be pending, which makes the cleaned length a
  // multiple of four: 8 characters leave 6, one full group and two over.
  if (pending != 2) return false;

  const unsigned char x = static_cast<unsigned char>(clean[body]);
  const unsigned char y = static_cast<unsigned char>(clean[body + 1]);
  const int vx = Base64Value(x);
  const int vy = Base64Value(y);
  // For "TWE=" the pending values are 19 and 22, giving 77, 'M'. E is 4, so the second byte is 97,
  // 'a'.
  const uint8_t first = static_cast<uint8_t>((group[0] << 2) | (group[1] >> 4));
  if (x == '=' && y == '=') {
    out.push_back(first);
  } else if (vx >= 0 && y == '=') {
    out.push_back(first);
    out.push_back(static_cast<uint8_t>(((group[1] & 15) << 4) | (vx >> 2)));
  } else if (vx >= 0 && vy >= 0) {
    out.push_back(first);
    out.push_back(static_cast<uint8_t>(((group[1] & 15) << 4) | (vx >> 2)));
    out.push_back(static_cast<uint8_t>(((vx & 3) << 6) | vy));
  } else {
    // Reached by a character outside the alphabet or by '=' followed by anything else.
    return false;
  }
  return true;
}
