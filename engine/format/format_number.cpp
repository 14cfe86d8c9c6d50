/*
 * Formats a record member as a number: Load reads the JSON options into fields, and Format parses
 * the member, shifts it, clamps it, writes the digits and passes them to the inherited Apply for
 * the text steps. The offset and the bounds may name other members of the same record, so they are
 * resolved on each Format call and not in Load. Load only turns options on, so a rule loaded twice
 * keeps the flags of the first load.
 */
#include "engine/format/format_number.h"

#include <algorithm>

#include "engine/format/number_text.h"
#include "common/json/json_bytes.h"
#include "engine/record/json_record.h"

namespace orvane {

namespace {

bool IsNumberOrBool(const Json::Value& value) {
  return value.isBool() || value.type() == Json::intValue || value.type() == Json::uintValue ||
         value.type() == Json::realValue;
}

// "flag": true with a number or boolean "value" sets the option; then a non-empty string
// "source" names the member that gives the value instead.
void ReadNumberOption(const Json::Value& root, const char* flagKey, const char* valueKey, const char* sourceKey,
                      bool& flag, double& value, std::string& source) {
  const Json::Value* on = FindMember(root, flagKey);
  const Json::Value* number = FindMember(root, valueKey);
  // The value key is required even when a source member supplies the number: "minNumber": true
  // with "minDataSource" but no "minValue" leaves the option off.
  if (on == nullptr || number == nullptr || !on->isBool() || !on->asBool() || !IsNumberOrBool(*number)) return;
  flag = true;
  value = number->asDouble();
  const Json::Value* member = FindMember(root, sourceKey);
  if (member != nullptr && member->isString() && !member->asString().empty()) source = member->asString();
}

// A number, a boolean or a non-empty string (its leading number, 0 when it has none) of a
// record member; an empty string gives 0 when emptyIsZero. False for anything else.
bool MemberNumber(const Json::Value& record, const std::string& name, bool emptyIsZero, double& out) {
  const Json::Value* member = FindMember(record, name);
  if (member == nullptr) return false;
  if (IsNumberOrBool(*member)) {
    out = member->asDouble();
    return true;
  }
  if (!member->isString()) return false;
  const std::string text = member->asString();
  if (text.empty()) {
    // An empty bound is no bound and the clamp is skipped, while an empty offset counts as 0.
    if (!emptyIsZero) return false;
    out = 0;
    return true;
  }
  // "12 kg" gives 12, "n/a" gives 0.
  if (!ParseLeadingDouble(text, out)) out = 0;
  return true;
}

// The option's own value, or its member's when a member is named.
bool OptionValue(const Json::Value& record, double value, const std::string& source, bool emptyIsZero, double& out) {
  if (source.empty()) {
    out = value;
    return true;
  }
  return MemberNumber(record, source, emptyIsZero, out);
}

}  // namespace

bool LFXFormatNumber::Load(const std::string& formatText) {
  Json::Value root;
  if (!ParseJsonBytes(formatText.data(), formatText.size(), root) || !root.isObject()) return false;
  const Json::Value* type = FindMember(root, "floatType");
  const Json::Value* count = FindMember(root, "floatCount");
  if (type == nullptr || count == nullptr) return false;
  ReadIntMember(root, "floatType", floatType);
  ReadIntMember(root, "floatCount", floatCount);
  bool on = false;
  if (ReadBoolMember(root, "group", on) && on) group = true;
  ReadNumberOption(root, "offsetNumber", "offsetValue", "offsetDataSource", offsetNumber, offsetValue,
                   offsetDataSource);
  ReadNumberOption(root, "minNumber", "minValue", "minDataSource", minNumber, minValue, minDataSource);
  ReadNumberOption(root, "maxNumber", "maxValue", "maxDataSource", maxNumber, maxValue, maxDataSource);
  return ReadOptions(root);
}

bool LFXFormatNumber::Format(LuaData* data, const std::string& dataSource, const Json::Value& record,
                             std::u16string& out, int reportErrors) const {
  const Json::Value* member = FindMember(record, dataSource);
  if (member == nullptr) return false;
  double value = 0;
  // Stricter than MemberNumber: a string without a leading number fails here instead of counting
  // as 0.
  if (IsNumberOrBool(*member)) {
    value = member->asDouble();
  } else if (!member->isString() || !ParseLeadingDouble(member->asString(), value)) {
    return false;
  }

  double bound = 0;
  if (offsetNumber && OptionValue(record, offsetValue, offsetDataSource, true, bound) && bound != 0) value += bound;
  // The maximum is applied last and wins when the bounds cross: 7 with minimum 10 and maximum 5
  // becomes 10, then 5. In this argument order a NaN value is replaced by the bound, because
  // comparisons with NaN are false.
  if (minNumber && OptionValue(record, minValue, minDataSource, false, bound)) value = std::max(bound, value);
  if (maxNumber && OptionValue(record, maxValue, maxDataSource, false, bound)) value = std::min(bound, value);

  std::u16string text;
  // A refused floatType or floatCount, such as 31 decimals, gives empty text and no failure;
  // filling, script and affixes still run on it.
  if (!FormatNumberText(group, floatType, value, floatCount, text)) text.clear();
  return Apply(data, dataSource, text, record, out, reportErrors);
}

}  // namespace orvane
