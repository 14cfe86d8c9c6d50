#pragma once
// Find/replace steps of text format rules: plain, regular-expression and wildcard patterns.

#include <string>

namespace orvane {

enum FindAction : int {
  kFindReplace = 0,
  kFindInsertBefore = 1,
  kFindInsertAfter = 2,
  kFindDelete = 3,
  kFindKeepFromFirst = 4,
  kFindKeepToFirst = 5,
};

enum PatternType : int { kPatternPlain = 0, kPatternRegex = 1, kPatternWildcard = 2 };

struct FindReplaceRule {
  bool first = false;  // act on the first match only
  int actionType = kFindReplace;
  int pattenType = kPatternPlain;
  std::u16string name;  // a label for the designer
  std::u16string patten;
  std::u16string value;
};

// The ECMAScript expression of a wildcard pattern: "?" any one character, "*" a lazy run of
// any characters ("*" at the end: exactly one character), every other character literal.
std::u16string WildcardToRegex(const std::u16string& pattern);

}  // namespace orvane
