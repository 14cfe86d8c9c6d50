// ParseDateTime: the four date forms of print data, matched anywhere in the text.
//
// The forms behave like these ECMAScript searches, tried in this order:
//   (\d+)[-/.](\d{1,2})[-/.](\d{1,2})[ T](\d{1,2}):(\d{1,2}):(\d{1,2})
//   (\d+)[-/.](\d{1,2})[-/.](\d{1,2})
//   (\d+)年(\d{1,2})月(\d{1,2})日\s+(\d{1,2})时(\d{1,2})分(\d{1,2})秒
//   (\d+)年(\d{1,2})月(\d{1,2})日
// They are matched by hand in linear time: a leftmost match always starts a run of digits and
// takes the whole run as the year.

#include <cstring>
#include <string_view>

#include "common/datetime/date_time.h"
#include "common/text/text_encode.h"
#include "platform/clock/clock.h"

namespace {

struct Fields {
  int value[6] = {0, 0, 0, 0, 0, 0};  // year, month, day, hour, minute, second
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

class Cursor {
 public:
  Cursor(std::string_view text, size_t pos) : text_(text), pos_(pos) {}

  // \d+ (greedy; the whole run).
  bool Digits(int& value) {
    const size_t start = pos_;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) ++pos_;
    return Number(start, value);
  }

  // \d{1,2}. With a following element that is not a digit, a run of three or more digits fails;
  // as the last element the first two digits are taken.
  bool OneOrTwoDigits(int& value, bool last) {
    const size_t start = pos_;
    while (pos_ < text_.size() && pos_ - start < 2 && IsDigit(text_[pos_])) ++pos_;
    if (!last && pos_ < text_.size() && IsDigit(text_[pos_])) return false;
    return Number(start, value);
  }

  bool Separator(const char* allowed) {
    if (pos_ >= text_.size() || std::strchr(allowed, text_[pos_]) == nullptr || text_[pos_] == 0)
      return false;
    ++pos_;
    return true;
  }

  bool Literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  bool Spaces() {
    const size_t start = pos_;
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    return pos_ > start;
  }

 private:
  bool Number(size_t start, int& value) {
    if (pos_ == start) return false;
    return TryParseIntA(std::string(text_.substr(start, pos_ - start)), value);
  }

  std::string_view text_;
  size_t pos_;
};

bool MatchNumericAt(Cursor c, bool withTime, Fields& f) {
  int* v = f.value;
  if (!(c.Digits(v[0]) && c.Separator("-/.") && c.OneOrTwoDigits(v[1], false) &&
        c.Separator("-/.") && c.OneOrTwoDigits(v[2], !withTime)))
    return false;
  if (!withTime) return true;
  return c.Separator(" T") && c.OneOrTwoDigits(v[3], false) && c.Separator(":") &&
         c.OneOrTwoDigits(v[4], false) && c.Separator(":") && c.OneOrTwoDigits(v[5], true);
}

bool MatchChineseAt(Cursor c, bool withTime, Fields& f) {
  int* v = f.value;
  if (!(c.Digits(v[0]) && c.Literal("年") && c.OneOrTwoDigits(v[1], false) && c.Literal("月") &&
        c.OneOrTwoDigits(v[2], false) && c.Literal("日")))
    return false;
  if (!withTime) return true;
  return c.Spaces() && c.OneOrTwoDigits(v[3], false) && c.Literal("时") &&
         c.OneOrTwoDigits(v[4], false) && c.Literal("分") && c.OneOrTwoDigits(v[5], false) &&
         c.Literal("秒");
}

using Matcher = bool (*)(Cursor, bool, Fields&);

bool Search(std::string_view text, Matcher match, bool withTime, Fields& fields) {
  for (size_t pos = 0; pos < text.size(); ++pos) {
    if (!IsDigit(text[pos]) || (pos > 0 && IsDigit(text[pos - 1]))) continue;
    Fields candidate;
    if (match(Cursor(text, pos), withTime, candidate)) {
      fields = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace

bool ParseDateTime(const char* text, int64_t* time) {
  if (text == nullptr) return false;
  const std::string_view view(text);
  Fields f;
  if (!Search(view, MatchNumericAt, true, f) && !Search(view, MatchNumericAt, false, f) &&
      !Search(view, MatchChineseAt, true, f) && !Search(view, MatchChineseAt, false, f))
    return false;
  kest::clock::LocalTime local;
  local.year = f.value[0];
  local.monthIndex = f.value[1] - 1;
  local.day = f.value[2];
  local.hour = f.value[3];
  local.minute = f.value[4];
  local.second = f.value[5];
  int64_t value = 0;
  if (!kest::clock::FromLocalTime(local, value)) return false;
  if (time != nullptr) *time = value;
  return true;
}
