// FormatDateMoment and OrdinalSuffix: the moment-style formatter of the date picker.

#include <cstdio>
#include <vector>

#include "common/datetime/date_names.h"
#include "common/datetime/date_time.h"
#include "platform/clock/clock.h"

namespace {

std::u16string Ascii(const char* text) {
  std::u16string out;
  // Going through unsigned char keeps a byte above 127 from being sign-extended; bytes are widened
  // one by one, so only ASCII text comes out right.
  for (; *text != 0; ++text) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*text)));
  return out;
}

std::u16string Number(int value, int width) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return Ascii(buffer);
}

int TwelveHour(int hour) {
  return hour % 12 == 0 ? 12 : hour % 12;
}

// The value of a token; tokens are tried in this order.
std::vector<std::pair<std::u16string, std::u16string>> TokenValues(const kest::clock::LocalTime& t) {
  namespace names = date_names;
  // Month and weekday index the name tables without a range check, so they must be 0-11 and 0-6.
  const int month = t.monthIndex;
  const bool morning = t.hour < 12;
  // A longer token must stand before a shorter one it begins with; with M ahead of MM, the text MM
  // would become two single months.
  return {
      {u"MMMM", Ascii(names::kMonthLongEn[month])},
      {u"MMM", Ascii(names::kMonthShortEn[month])},
      {u"MM", Number(month + 1, 2)},
      {u"M", Number(month + 1, 1)},
      {u"Do", Number(t.day, 1) + OrdinalSuffix(t.day)},
      {u"DD", Number(t.day, 2)},
      {u"D", Number(t.day, 1)},
      {u"dddd", Ascii(names::kWeekdayLongEn[t.weekday])},
      {u"ddd", Ascii(names::kWeekdayShortEn[t.weekday])},
      {u"d", Number(t.weekday, 1)},
      {u"YYYY", Number(t.year, 4)},
      {u"YY", Number(t.year % 100, 2)},
      {u"A", morning ? u"AM" : u"PM"},
      {u"a", morning ? u"am" : u"pm"},
      {u"HH", Number(t.hour, 2)},
      {u"H", Number(t.hour, 1)},
      {u"hh", Number(TwelveHour(t.hour), 2)},
      {u"h", Number(TwelveHour(t.hour), 1)},
      {u"mm", Number(t.minute, 2)},
      {u"m", Number(t.minute, 1)},
      {u"ss", Number(t.second, 2)},
      {u"s", Number(t.second, 1)},
  };
}

std::u16string Placeholder(size_t k) {
  char buffer[32];
  // The mark holds only control characters and digits, so no token can match inside it, and the
  // closing character keeps mark 1000 apart from 10000.
  std::snprintf(buffer, sizeof buffer, "\x02%04zu\x03", k);
  return Ascii(buffer);
}

}  // namespace

std::u16string OrdinalSuffix(int day) {
  const int last = day % 10;
  // 11, 12 and 13 take th despite their last digit, while 21 takes st.
  if (last > 3 || day / 10 == 1) return u"th";
  static const char16_t* const kSuffix[4] = {u"th", u"st", u"nd", u"rd"};
  return last < 0 ? u"th" : kSuffix[last];
}

bool FormatDateMoment(int64_t time, const char16_t* format, std::u16string& output) {
  if (format == nullptr) return false;
  kest::clock::LocalTime local;
  // The time is converted before the format is examined, so even an empty format fails for a time
  // that cannot be converted.
  if (!kest::clock::ToLocalTime(time, local)) return false;
  std::u16string copy(format);
  if (copy.empty()) {
    output.clear();
    return true;
  }
  // Each occurrence becomes a placeholder first, so that no value is read as a later token.
  std::vector<std::u16string> values;
  // With MMM Do on 3 May, MMM becomes mark 0 and Do mark 1, and the second loop turns them into
  // May 3rd; replaced directly, the M and a in May would be taken as tokens.
  for (const auto& [token, value] : TokenValues(local)) {
    size_t from = 0;
    for (size_t at; (at = copy.find(token, from)) != std::u16string::npos;) {
      const std::u16string mark = Placeholder(values.size());
      copy.replace(at, token.size(), mark);
      from = at + mark.size();
      values.push_back(value);
    }
  }
  for (size_t k = 0; k < values.size(); ++k) {
    const std::u16string mark = Placeholder(k);
    const size_t at = copy.find(mark);
    if (at == std::u16string::npos) return false;
    copy.replace(at, mark.size(), values[k]);
  }
  // Assigned last, so a failed call leaves output unchanged.
  output = std::move(copy);
  return true;
}
