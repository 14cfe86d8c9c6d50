#include "engine/format/find_replace.h"
#include "engine/format/format_text.h"


#include <string_view>
#include <vector>

#include "platform/regex/regex_search.h"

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

// Positions are UTF-16 code units.
bool FindRegex(const std::u16string& text, const std::u16string& pattern, bool first, std::vector<Match>& matches) {
  std::vector<kest::regex::Span> spans;
  if (!kest::regex::FindMatches(pattern, text, first, spans)) return false;
  for (const kest::regex::Span& span : spans) matches.push_back({span.position, span.length});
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
