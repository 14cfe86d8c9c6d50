#include "engine/format/find_replace.h"
#include "engine/format/format_text.h"

#include <exception>
// GCC 12 warns falsely inside <regex> (std::function members of its automaton states).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <string_view>
#include <vector>

namespace orvane {

namespace {

struct Match {
  size_t position;
  size_t length;
};

void FindPlain(const std::u16string& text, const std::u16string& pattern, bool first, std::vector<Match>& matches) {
  size_t from = 0;
  while (from <= text.size()) {
    const size_t at = text.find(pattern, from);
    if (at == std::u16string::npos) return;
    matches.push_back({at, pattern.size()});
    if (first) return;
    from = at + pattern.size();
  }
}

// The expression runs over the UTF-16 code units, one per wchar_t, so positions stay UTF-16.
bool FindRegex(const std::u16string& text, const std::u16string& pattern, bool first, std::vector<Match>& matches) {
  if (text.size() > kMaxRegexSubject) return false;
  try {
    const std::wstring widePattern(pattern.begin(), pattern.end());
    const std::wstring subject(text.begin(), text.end());
    const std::wregex expression(widePattern, std::regex_constants::ECMAScript);
    for (std::wsregex_iterator it(subject.begin(), subject.end(), expression), end; it != end; ++it) {
      matches.push_back({static_cast<size_t>(it->position()), static_cast<size_t>(it->length())});
      if (first) break;
    }
  } catch (const std::exception&) {
    matches.clear();
    return false;
  }
  return true;
}

}  // namespace

std::u16string WildcardToRegex(const std::u16string& pattern) {
  static constexpr std::u16string_view kSpecial = u"$()+.[\\]^{|}";
  std::u16string expression;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char16_t c = pattern[i];
    if (c == u'?') {
      expression += u"[\\s\\S]";
    } else if (c == u'*') {
      expression += i + 1 == pattern.size() ? u"[\\s\\S]" : u"[\\s\\S]*?";
    } else {
      if (kSpecial.find(c) != std::u16string_view::npos) expression += u'\\';
      expression += c;
    }
  }
  return expression;
}

bool LFXFormatText::FindReplace(const FindReplaceRule& rule, std::u16string& text) {
  if (rule.patten.empty()) return false;
  std::vector<Match> matches;
  switch (rule.pattenType) {
    case kPatternPlain:
      FindPlain(text, rule.patten, rule.first, matches);
      break;
    case kPatternRegex:
      if (!FindRegex(text, rule.patten, rule.first, matches)) return false;
      break;
    case kPatternWildcard:
      if (!FindRegex(text, WildcardToRegex(rule.patten), rule.first, matches)) return false;
      break;
    default:
      return false;
  }
  if (matches.empty()) return false;

  std::u16string result = text;
  switch (rule.actionType) {
    case kFindReplace:
      for (auto it = matches.rbegin(); it != matches.rend(); ++it) result.replace(it->position, it->length, rule.value);
      break;
    case kFindInsertBefore:
      for (auto it = matches.rbegin(); it != matches.rend(); ++it) result.insert(it->position, rule.value);
      break;
    case kFindInsertAfter:
      for (auto it = matches.rbegin(); it != matches.rend(); ++it)
        result.insert(it->position + it->length, rule.value);
      break;
    case kFindDelete:
      for (auto it = matches.rbegin(); it != matches.rend(); ++it) result.erase(it->position, it->length);
      break;
    case kFindKeepFromFirst:
      result.erase(0, matches.front().position);
      break;
    case kFindKeepToFirst:
      result.erase(matches.front().position + matches.front().length);
      break;
    default:
      return false;
  }
  text = std::move(result);
  return true;
}

}  // namespace orvane
