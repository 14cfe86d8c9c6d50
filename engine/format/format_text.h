#pragma once
// The text format rule: case, trims, removing and keeping characters, filling and cutting to a
// length, find/replace rules, a label script, prefix and suffix, applied in that order. The date
// and number rules build on it and finish with the same steps.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/format/find_replace.h"
#include "engine/format/format_item.h"

namespace orvane {

// The longest text filling (in characters) and a find/replace rule (in UTF-16 units) produce; a
// rule whose result would be longer leaves the text unchanged.
inline constexpr size_t kMaxFormattedTextLength = size_t{1} << 20;

class LFXFormatText : public LFXFormatItem {
 public:
  explicit LFXFormatText(int kind = kFormatText) : kind(kind) {}

  // False when the text is not JSON or its root is neither null nor an object.
  bool Load(const std::string& formatText) override;
  // Reads the options of the root object; keys of another type or with rejected values are
  // ignored one by one. Always true.
  bool ReadOptions(const Json::Value& root);

  // The member's text (empty when missing) through Apply.
  bool Format(LuaData* data, const std::string& dataSource, const Json::Value& record, std::u16string& out,
              int reportErrors) const override;
  // The text steps on text; on success out is the result. A failing script makes the result
  // false with out set to what the script runner left.
  bool Apply(LuaData* data, const std::string& dataSource, std::u16string& text, const Json::Value& record,
             std::u16string& out, int reportErrors) const;

  // One rule on text; true when something matched and a known action ran. Otherwise text is
  // unchanged (also for an invalid expression, a text too long for the matcher or a result
  // longer than kMaxFormattedTextLength).
  static bool FindReplace(const FindReplaceRule& rule, std::u16string& text);

  int kind;
  int caseType = 0;  // 1 upper, 2 lower (ASCII letters)
  bool trimLeft = false;
  bool trimRight = false;
  bool removeLeft = false;
  bool removeRight = false;
  bool keepLeft = false;
  bool keepRight = false;
  int removeLeftCount = 1;
  int removeRightCount = 1;
  int keepLeftCount = 1;
  int keepRightCount = 1;
  bool fillMin = false;
  bool fillMax = false;
  int fillMinCount = 1;
  int fillMaxCount = 1;
  int fillType = 0;  // 0 in front, 1 at the end
  std::u16string fillChar = u"0";
  std::vector<FindReplaceRule> rules;
  std::string lua;
  bool prefixExt = false;
  std::u16string prefix;
  bool suffixExt = false;
  std::u16string suffix;

 private:
  void ApplyCountSteps(std::vector<uint32_t>& chars) const;
  void ApplyAffixes(std::u16string& text) const;
};

}  // namespace orvane
