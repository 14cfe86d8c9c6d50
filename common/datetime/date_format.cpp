// DateTime::Format: the pattern tokenizer and the token writers.

#include <charconv>
#include <cstring>
#include <vector>

#include "common/datetime/date_names.h"
#include "common/datetime/date_time.h"

namespace {

// One piece of the parsed pattern: either literal text or a pattern letter with its repeat count,
// so yyyy becomes letter y with count 4.
struct Token {
  bool pattern = false;
  char letter = 0;  // pattern tokens
  size_t count = 0;
  std::string literal;
};

bool IsPatternLetter(char c) {
  // strchr also finds the terminating zero, hence the extra test for it.
  return std::strchr("HMWdfhjmsty", c) != nullptr && c != 0;
}

// Splits a format into tokens, building one at a time in current_ until Close stores it. Run hands
// the list over by move and does not reset the other state, so use a new instance for each format.
class Tokenizer {
 public:
  bool Run(const char* format, std::vector<Token>& tokens) {
    for (const char* p = format; *p != 0; ++p) {
      const char c = *p;
      if (IsPatternLetter(c)) {
        TakePatternLetter(c);
      } else if (c == '"' || c == '\'') {
        if (!TakeQuoted(p)) return false;
      } else if (c == '\\') {
        if (p[1] == 0) return false;
        ++p;
        AppendLiteral(*p);
        previous_ = *p;
      } else {
        AppendLiteral(c);
        previous_ = c;
      }
    }
    Close();
    tokens = std::move(tokens_);
    return true;
  }

 private:
  void TakePatternLetter(char c) {
    // A letter equal to the previous character extends the open token, even a literal: after an
    // escaped d, a following bare d is still text, so \dd writes dd.
    if (open_ && c == previous_) {
      if (current_.pattern)
        ++current_.count;
      else
        current_.literal.push_back(c);
    } else {
      Close();
      Open(true);
      current_.letter = c;
      current_.count = 1;
    }
    previous_ = c;
    lastWasPattern_ = true;
  }

  // p points at the opening quote; on success it points at the closing one.
  bool TakeQuoted(const char*& p) {
    const char quote = *p;
    // Adjacent literal text shares one token; after a pattern letter the quoted text starts its
    // own.
    if (!(open_ && !current_.pattern && !lastWasPattern_)) {
      Close();
      Open(false);
    }
    for (++p; *p != quote; ++p) {
      if (*p == 0) return false;
      if (*p == '\\') {
        ++p;
        if (*p == 0) return false;
      }
      current_.literal.push_back(*p);
    }
    // A space is no pattern letter, so a letter after the closing quote starts a new token: d""d
    // gives two single d tokens, not one dd.
    previous_ = ' ';
    lastWasPattern_ = false;
    return true;
  }

  void AppendLiteral(char c) {
    if (!open_ || current_.pattern) {
      Close();
      Open(false);
    }
    current_.literal.push_back(c);
    lastWasPattern_ = false;
  }

  void Open(bool pattern) {
    current_ = Token{};
    current_.pattern = pattern;
    open_ = true;
  }

  void Close() {
    // Empty literals, as left by a pair of quotes with nothing inside, are dropped.
    if (open_ && (current_.pattern || !current_.literal.empty())) tokens_.push_back(current_);
    open_ = false;
  }

  std::vector<Token> tokens_;
  Token current_;
  bool open_ = false;
  int previous_ = -1;
  bool lastWasPattern_ = false;
};

// Writes the value with '0's in front up to width digits; a longer number is written whole.
void AppendPadded(std::string& out, long long value, size_t width) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const size_t length = static_cast<size_t>(result.ptr - buffer);
  // The sign does not count toward the width: -5 with width 2 becomes -05.
  const size_t digits = value < 0 ? length - 1 : length;
  if (value < 0) out.push_back('-');
  if (digits < width) out.append(width - digits, '0');
  out.append(value < 0 ? buffer + 1 : buffer, result.ptr);
}

bool AppendName(std::string& out, const char* const* names, int count, int index) {
  // A DateTime not yet set has month 0, which arrives here as index -1 and makes Format fail
  // instead of reading outside the table.
  if (index < 0 || index >= count) return false;
  out.append(names[index]);
  return true;
}

// Keeps a reference to the DateTime, which must outlive the writer.
class TokenWriter {
 public:
  TokenWriter(const DateTime& value, bool english) : v_(value), english_(english) {}

  bool Write(const Token& token, std::string& out) const {
    if (!token.pattern) {
      out.append(token.literal);
      return true;
    }
    const size_t n = token.count;
    namespace names = date_names;
    switch (token.letter) {
      case 'y':
        // For 2024, y and yy write 24, yyy and yyyy write 2024, and yyyyy writes 02024.
        if (n <= 2) AppendPadded(out, v_.year % 100, 2);
        else AppendPadded(out, v_.year, n <= 4 ? 4 : n);
        return true;
      case 'M':
        if (n <= 2) {
          AppendPadded(out, v_.month, n);
          return true;
        }
        if (n == 3)
          return AppendName(out, english_ ? names::kMonthShortEn : names::kMonthShortZh, 12,
                            v_.month - 1);
        return AppendName(out, english_ ? names::kMonthLongEn : names::kMonthLongZh, 12,
                          v_.month - 1);
      case 'd':
        if (n <= 2) {
          AppendPadded(out, v_.day, n);
          return true;
        }
        if (n == 3)
          return AppendName(out, english_ ? names::kWeekdayShortEn : names::kWeekdayShortZh, 7,
                            v_.weekday);
        return AppendName(out, english_ ? names::kWeekdayLongEn : names::kWeekdayLongZh, 7,
                          v_.weekday);
      case 'H':
        AppendPadded(out, v_.hour, n == 1 ? 1 : 2);
        return true;
      case 'h':
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        AppendPadded(out, v_.hour % 12 == 0 ? 12 : v_.hour % 12, n == 1 ? 1 : 2);
        return true;
      case 'm':
        AppendPadded(out, v_.minute, n == 1 ? 1 : 2);
        return true;
      case 's':
        AppendPadded(out, v_.second, n == 1 ? 1 : 2);
        return true;
      case 'f':
        return WriteFraction(n, out);
      case 't':
        WriteMeridiem(n, out);
        return true;
      case 'j':
        AppendPadded(out, v_.dayOfYear + 1, n == 1 ? 1 : n);
        return true;
      case 'W':
        // W and WW write the stored week number; longer runs write it plus one, with two fewer
        // digits than letters: week 5 gives 05 for WW and 06 for WWWW.
        if (n <= 2) AppendPadded(out, v_.weekOfYear, n);
        else AppendPadded(out, v_.weekOfYear + 1, n == 3 ? 1 : n - 2);
        return true;
      default:
        return false;
    }
  }

 private:
  bool WriteFraction(size_t n, std::string& out) const {
    if (n > 7) return false;
    long long divisor = 1;
    // Keeps the leading n of seven tick digits: n = 3 divides by 10000, so 1234567 gives 123, and
    // 50000 gives 5, padded to 005.
    for (size_t i = n; i < 7; ++i) divisor *= 10;
    AppendPadded(out, v_.ticks / divisor, n);
    return true;
  }

  void WriteMeridiem(size_t n, std::string& out) const {
    const bool morning = v_.hour < 12;
    if (n == 1)
      out.append(english_ ? (morning ? "A" : "P") : (morning ? "上" : "下"));
    else
      out.append(english_ ? (morning ? "AM" : "PM") : (morning ? "上午" : "下午"));
  }

  const DateTime& v_;
  bool english_;
};

}  // namespace

bool DateTime::Format(const char* format, const char* locale, std::string& out) const {
  if (format == nullptr || *format == 0) return false;
  std::vector<Token> tokens;
  // Tokenizing finishes before out is cleared, so a malformed pattern, such as an unclosed quote,
  // leaves out as it was.
  if (!Tokenizer().Run(format, tokens)) return false;
  const bool english = locale != nullptr && std::strcmp(locale, "en-us") == 0;
  const TokenWriter writer(*this, english);
  out.clear();
  for (const Token& token : tokens)
    if (!writer.Write(token, out)) return false;
  return true;
}
