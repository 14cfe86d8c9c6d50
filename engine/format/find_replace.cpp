/*
 * Runs one find step on a text: the pattern becomes a list of matches, and the action then edits
 * around them. Wildcard patterns are translated to a regular expression and share that search, so
 * the edit code sees plain positions and lengths whatever the pattern type. The edited text is
 * built apart and moved in at the end, so a step that returns false leaves the text as it was.
 */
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

// Needs a non-empty pattern, which FindReplace ensures; with an empty one the position would never
// advance. The search goes on behind each match, so "aa" is found once in "aaa".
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

// Replaces, deletes or inserts at every match in one pass; the matches are ascending and never
// overlap. False when the result would grow past kMaxFormattedTextLength.
bool EditMatches(const std::u16string& text, const std::vector<Match>& matches, int action,
                 const std::u16string& value, std::u16string& result) {
  // The final length is worked out first, to check the limit and reserve once. Replacing "ab" by
  // "xyz" in "abcab" gives 5 - 2 + 3 - 2 + 3 = 7.
  size_t length = text.size();
  for (const Match& match : matches) {
    if (action == kFindReplace || action == kFindDelete) length -= match.length;
    if (action != kFindDelete) length += value.size();
  }
  // The limit applies only when the text grows, so a text already above it can still be shortened.
  if (length > text.size() && length > kMaxFormattedTextLength) return false;
  result.clear();
  result.reserve(length);
  size_t at = 0;
  for (const Match& match : matches) {
    // A match that starts before the end of the last one would make the append length below wrap
    // around, so the edit is given up.
    if (match.position < at || match.length > text.size() - match.position) return false;
    result.append(text, at, match.position - at);
    const std::u16string_view matched(text.data() + match.position, match.length);
    // The three tests cover four actions: insert after writes match then value, insert before
    // writes value then match, replace writes the value alone, and delete writes neither.
    if (action == kFindInsertAfter) result += matched;
    if (action != kFindDelete) result += value;
    if (action == kFindInsertBefore) result += matched;
    at = match.position + match.length;
  }
  result.append(text, at);
  return true;
}

}  // namespace

std::u16string WildcardToRegex(const std::u16string& pattern) {
  static constexpr std::u16string_view kSpecial = u"$()+.[\\]^{|}";
  std::u16string expression;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char16_t c = pattern[i];
    if (c == u'?') {
      // [\s\S] is used since "." does not match line breaks in ECMAScript. The pattern a*b.c
      // becomes a[\s\S]*?b\.c.
      expression += u"[\\s\\S]";
    } else if (c == u'*') {
      // A lazy run with nothing behind it would match no characters at all, so a final "*" takes
      // one character instead.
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

  std::u16string result;
  switch (rule.actionType) {
    case kFindReplace:
    case kFindInsertBefore:
    case kFindInsertAfter:
    case kFindDelete:
      if (!EditMatches(text, matches, rule.actionType, rule.value, result)) return false;
      break;
    case kFindKeepFromFirst:
      // Both keep actions include the match itself: for "-" in "AB-12-C" this one leaves "-12-C"
      // and the next "AB-".
      result = text.substr(matches.front().position);
      break;
    case kFindKeepToFirst:
      result = text.substr(0, matches.front().position + matches.front().length);
      break;
    default:
      return false;
  }
  text = std::move(result);
  return true;
}

}  // namespace orvane
