/*
 * Reads the text options from JSON and runs them as a fixed chain in Apply, each step working on
 * the result of the one before. ReadOptions fills the fields and drops unusable options one by
 * one, so a partly wrong rule still formats with the rest. Format fetches the member text and
 * calls Apply, which is also the entry for text made elsewhere. The steps that count characters
 * work on a vector with one element per character, so a surrogate pair counts once and is not
 * split.
 */
#include "engine/format/format_text.h"

#include <algorithm>

#include "common/text/text_convert.h"
#include "common/json/json_bytes.h"
#include "engine/record/json_record.h"
#include "engine/script/lua_format.h"
#include "engine/text/control_names.h"

namespace orvane {

namespace {

// These characters all fit in one UTF-16 unit, so the trims can test unit by unit without cutting
// a surrogate pair. The zero width space U+200B is not among them.
bool IsWhiteSpace(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool ReadWideString(const Json::Value& root, const char* key, std::u16string& out) {
  std::string utf8;
  if (!ReadStringMember(root, key, utf8)) return false;
  AssignUtf8ToWide(utf8, out);
  return true;
}

// "flag": true with "count" > 0 sets both.
void ReadCountedOption(const Json::Value& root, const char* flagKey, const char* countKey, bool& flag, int& count) {
  bool on = false;
  int value = 0;
  // The count must be positive because ApplyCountSteps casts it to size_t, where a negative number
  // would become huge.
  if (ReadBoolMember(root, flagKey, on) && ReadIntMember(root, countKey, value) && on && value > 0) {
    flag = true;
    count = value;
  }
}

bool ReadRule(const Json::Value& entry, FindReplaceRule& rule) {
  if (!entry.isObject()) return false;
  // All six keys must be present; only "value" may be empty. A failure can leave the rule half
  // filled, so the caller must discard it.
  return ReadBoolMember(entry, "first", rule.first) && ReadIntMember(entry, "actionType", rule.actionType) &&
         ReadIntMember(entry, "pattenType", rule.pattenType) && ReadWideString(entry, "name", rule.name) &&
         ReadWideString(entry, "patten", rule.patten) && ReadWideString(entry, "value", rule.value) &&
         !rule.name.empty() && !rule.patten.empty();
}

// "text": a non-empty string, then "extKey": true sets ext.
void ReadAffix(const Json::Value& root, const char* textKey, const char* extKey, std::u16string& text, bool& ext) {
  std::u16string value;
  if (!ReadWideString(root, textKey, value) || value.empty()) return;
  text = std::move(value);
  bool on = false;
  if (ReadBoolMember(root, extKey, on) && on) ext = true;
}

// Cuts text at its first unpaired surrogate.
void EndAtUnpairedSurrogate(std::u16string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u < 0xD800 || u > 0xDFFF) continue;
    // A low surrogate met here has no partner, since the extra increment below steps over the
    // second half of each valid pair.
    if (u >= 0xDC00 || i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
      text.resize(i);
      return;
    }
    ++i;
  }
}

// Each element holds the first UTF-16 unit in its low 16 bits and the second, if there is one, in
// its high 16 bits; it is not a code point. U+1F600 is 0xDE00D83D and comes out as D83D, DE00.
std::u16string JoinChars(const std::vector<uint32_t>& chars) {
  std::u16string text;
  text.reserve(chars.size());
  for (uint32_t c : chars) {
    text.push_back(static_cast<char16_t>(c & 0xFFFF));
    if (c > 0xFFFF) text.push_back(static_cast<char16_t>(c >> 16));
  }
  return text;
}

}  // namespace

bool LFXFormatText::Load(const std::string& formatText) {
  Json::Value root;
  if (!ParseJsonBytes(formatText.data(), formatText.size(), root)) return false;
  // A null root is a valid rule without options: ReadOptions returns at once and the defaults
  // stay.
  if (!root.isNull() && !root.isObject()) return false;
  return ReadOptions(root);
}

bool LFXFormatText::ReadOptions(const Json::Value& root) {
  if (!root.isObject()) return true;
  int value = 0;
  if (ReadIntMember(root, "caseType", value) && (value == 1 || value == 2)) caseType = value;
  bool on = false;
  if (ReadBoolMember(root, "trimLeft", on) && on) trimLeft = true;
  if (ReadBoolMember(root, "trimRight", on) && on) trimRight = true;
  ReadCountedOption(root, "removeLeft", "removeLeftCount", removeLeft, removeLeftCount);
  ReadCountedOption(root, "removeRight", "removeRightCount", removeRight, removeRightCount);
  ReadCountedOption(root, "keepLeft", "keepLeftCount", keepLeft, keepLeftCount);
  ReadCountedOption(root, "keepRight", "keepRightCount", keepRight, keepRightCount);

  int count = 0;
  int type = 0;
  std::u16string fill;
  // The fill settings are taken together or not at all. The reads come first because they set the
  // variables that the later conditions test.
  if (ReadBoolMember(root, "fillMin", on) && ReadIntMember(root, "fillMinCount", count) && ReadIntMember(root, "fillType", type) &&
      ReadWideString(root, "fillChar", fill) && on && count > 0 && (type == 0 || type == 1) && !fill.empty()) {
    fillMin = true;
    fillMinCount = count;
    fillType = type;
    fillChar = std::move(fill);
  }
  ReadCountedOption(root, "fillMax", "fillMaxCount", fillMax, fillMaxCount);

  if (const Json::Value* find = FindMember(root, "find"); find != nullptr && find->isArray()) {
    for (const Json::Value& entry : *find) {
      FindReplaceRule rule;
      // A bad entry is skipped and the rest keep their order, which matters because each rule
      // works on the output of the previous one.
      if (ReadRule(entry, rule)) rules.push_back(std::move(rule));
    }
  }
  std::string script;
  if (ReadStringMember(root, "lua", script) && !script.empty()) lua = std::move(script);
  ReadAffix(root, "prefix", "prefixExt", prefix, prefixExt);
  ReadAffix(root, "suffix", "suffixExt", suffix, suffixExt);
  return true;
}

bool LFXFormatText::Format(LuaData* data, const std::string& dataSource, const Json::Value& record,
                           std::u16string& out, int reportErrors) const {
  std::u16string text;
  // A missing member gives empty text that still passes through Apply, so it can be filled or get
  // a prefix.
  JsonGetTextToWide(record, dataSource, text);
  return Apply(data, dataSource, text, record, out, reportErrors);
}

void LFXFormatText::ApplyCountSteps(std::vector<uint32_t>& chars) const {
  const auto dropFront = [&chars](size_t n) { chars.erase(chars.begin(), chars.begin() + static_cast<ptrdiff_t>(n)); };
  if (removeLeft) {
    if (static_cast<size_t>(removeLeftCount) >= chars.size())
      chars.clear();
    else
      dropFront(static_cast<size_t>(removeLeftCount));
  }
  if (removeRight) {
    // Comparing before subtracting keeps the size from wrapping below zero when the count exceeds
    // the length.
    if (static_cast<size_t>(removeRightCount) >= chars.size())
      chars.clear();
    else
      chars.resize(chars.size() - static_cast<size_t>(removeRightCount));
  }

  const size_t n = chars.size();
  const size_t left = static_cast<size_t>(keepLeftCount);
  const size_t right = static_cast<size_t>(keepRightCount);
  // With both set, the middle is cut out: "ABCDEFG" with left 2 and right 3 loses positions 2 to 4
  // and becomes "ABEFG". When the two parts meet or overlap, from is not below to and the text
  // stays whole.
  if (keepLeft && keepRight) {
    const size_t from = std::min(left, n);
    const size_t to = right < n ? n - right : 0;
    if (from < to)
      chars.erase(chars.begin() + static_cast<ptrdiff_t>(from), chars.begin() + static_cast<ptrdiff_t>(to));
  } else if (keepLeft) {
    if (left < n) chars.resize(left);
  } else if (keepRight) {
    if (right < n) dropFront(n - right);
  }

  std::vector<uint32_t> fill;
  // Filling needs fillChar to be exactly one character; a longer one switches the step off. "42"
  // with count 5 and "0" in front becomes "00042".
  if (fillMin && fillMinCount > 0 && SplitUtf16Chars(fill, fillChar.data(), static_cast<int>(fillChar.size())) &&
      fill.size() == 1 && chars.size() < static_cast<size_t>(fillMinCount)) {
    // The cap limits what a huge count can allocate. Taking the larger of the cap and the current
    // length keeps target from falling below chars.size(), so the subtraction cannot wrap.
    const size_t target = std::min(static_cast<size_t>(fillMinCount), std::max(kMaxFormattedTextLength, chars.size()));
    const size_t missing = target - chars.size();
    chars.insert(fillType == 0 ? chars.begin() : chars.end(), missing, fill.front());
  }
  // Cutting follows filling, so with fillMin 8 and fillMax 5 a short text ends with 5 characters.
  // The front is kept.
  if (fillMax && chars.size() > static_cast<size_t>(fillMaxCount)) chars.resize(static_cast<size_t>(fillMaxCount));
}

// Affixes come after the count steps and the script, so they are not counted, cut or seen by
// either. An extended affix that cannot be expanded is left out and the other one is still
// applied.
void LFXFormatText::ApplyAffixes(std::u16string& text) const {
  std::u16string expanded;
  if (!prefix.empty()) {
    if (!prefixExt)
      text.insert(0, prefix);
    else if (ExpandControlNames(prefix, expanded))
      text.insert(0, expanded);
  }
  if (!suffix.empty()) {
    if (!suffixExt)
      text += suffix;
    else if (ExpandControlNames(suffix, expanded))
      text += expanded;
  }
}

bool LFXFormatText::Apply(LuaData* data, const std::string& dataSource, std::u16string& text,
                          const Json::Value& record, std::u16string& out, int reportErrors) const {
  if (caseType == 1 || caseType == 2) {
    for (char16_t& c : text) {
      if (caseType == 1 && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
      if (caseType == 2 && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
  }
  // Trimming precedes the count steps, so their counts start at the first remaining character.
  if (trimLeft) {
    const auto first = std::find_if_not(text.begin(), text.end(), IsWhiteSpace);
    text.erase(text.begin(), first);
  }
  if (trimRight) {
    while (!text.empty() && IsWhiteSpace(text.back())) text.pop_back();
  }

  // An unpaired surrogate ends the text; the steps that count characters work on whole characters.
  if (removeLeft || removeRight || keepLeft || keepRight || fillMin || fillMax) {
    std::vector<uint32_t> chars;
    SplitUtf16Chars(chars, text.data(), static_cast<int>(text.size()));
    ApplyCountSteps(chars);
    text = JoinChars(chars);
  } else {
    // No split happens on this path, so the cut is made directly and the rules and the UTF-8
    // conversion below get whole characters.
    EndAtUnpairedSurrogate(text);
  }

  // The result is ignored: a rule that does not match leaves the text as it is and the next one
  // still runs.
  for (const FindReplaceRule& rule : rules) FindReplace(rule, text);

  if (!lua.empty()) {
    std::string value;
    WideToUtf8(text, value);
    std::u16string result;
    if (!RunLuaFormat(data, lua, dataSource, value, record, result, reportErrors)) {
      // Returning here keeps prefix and suffix off the script's message.
      out = std::move(result);
      return false;
    }
    text = std::move(result);
  }
  ApplyAffixes(text);
  out = text;
  return true;
}

}  // namespace orvane
