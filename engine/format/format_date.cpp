/*
 * Formats a date value by a rule loaded from JSON. Load fills the rule's fields; Format then takes
 * the time from the system or from a record member, shifts it if the rule says so, turns it into
 * text and passes that text to Apply. The shift amount and unit can be fixed in the rule or read
 * from the record being printed, so they are resolved at format time and not in Load.
 */
#include "engine/format/format_date.h"

#include <limits>

#include "common/datetime/date_time.h"
#include "common/text/text_convert.h"
#include "engine/format/number_text.h"
#include "common/json/json_bytes.h"
#include "engine/record/json_record.h"
#include "label/data/lua_data.h"
#include "platform/clock/clock.h"

namespace orvane {

namespace {

// A missing or empty member leaves out as it was, so the value already there acts as the default.
void ReadNonEmptyString(const Json::Value& root, const char* key, std::string& out) {
  std::string value;
  if (ReadStringMember(root, key, value) && !value.empty()) out = std::move(value);
}

// The shift amount of a record member: an integer, or the leading integer of a string; 0 else.
int64_t AmountOfMember(const Json::Value& record, const std::string& name) {
  const Json::Value* member = FindMember(record, name);
  if (member == nullptr) return 0;
  if (member->type() == Json::intValue) return member->asLargestInt();
  if (member->type() == Json::uintValue) {
    const Json::LargestUInt value = member->asLargestUInt();
    constexpr auto kMax = std::numeric_limits<int64_t>::max();
    // Unsigned values above the signed range are capped at its maximum, where a plain cast could
    // turn them into a negative shift.
    return value > static_cast<Json::LargestUInt>(kMax) ? kMax : static_cast<int64_t>(value);
  }
  // A JSON real is neither an integer type nor a string, so a member holding 2.5 ends up as 0.
  if (member->isString()) return ParseLeadingInteger(member->asString());
  return 0;
}

int UnitOfMember(const Json::Value& record, const std::string& name) {
  const Json::Value* member = FindMember(record, name);
  if (member == nullptr || !member->isString() || member->asString().empty()) return kUnitNone;
  return TimeUnitFromName(member->asString());
}

}  // namespace

bool LFXFormatDate::Load(const std::string& formatText) {
  Json::Value root;
  if (!ParseJsonBytes(formatText.data(), formatText.size(), root) || !root.isObject()) return false;
  const Json::Value* pattern = FindMember(root, "format");
  // The member has to be present, but only a string is taken over: an empty string fails the load,
  // and another type leaves the current format in place.
  if (pattern == nullptr) return false;
  if (pattern->isString()) {
    if (pattern->asString().empty()) return false;
    format = pattern->asString();
  }
  bool on = false;
  if (ReadBoolMember(root, "system", on) && on) system = true;
  ReadNonEmptyString(root, "lang", lang);

  const Json::Value* offset = FindMember(root, "offsetDate");
  const Json::Value* amount = FindMember(root, "offsetValue");
  const Json::Value* unit = FindMember(root, "offsetUnit");
  int32_t amountValue = 0;
  int32_t unitValue = 0;
  // The shift is taken whole or not at all. If one of the three members is missing or of the wrong
  // type, the rule still loads, without a shift. The fixed amount and unit are required even when
  // data sources are named to replace them.
  if (offset != nullptr && amount != nullptr && unit != nullptr && offset->isBool() && offset->asBool() &&
      JsonInt32(*amount, amountValue) && JsonInt32(*unit, unitValue)) {
    offsetDate = true;
    offsetValue = amountValue;
    offsetUnit = unitValue;
    ReadNonEmptyString(root, "offsetDataSource", offsetDataSource);
    ReadNonEmptyString(root, "offsetUnitDataSource", offsetUnitDataSource);
  }
  return ReadOptions(root);
}

bool LFXFormatDate::ShiftedTime(int64_t time, const Json::Value& record, int64_t& result) const {
  // Set first so that both early returns hand back the unshifted time.
  result = time;
  if (!offsetDate) return true;
  const int64_t amount = offsetDataSource.empty() ? offsetValue : AmountOfMember(record, offsetDataSource);
  const int unit = offsetUnitDataSource.empty() ? offsetUnit : UnitOfMember(record, offsetUnitDataSource);
  // With an amount of 0 the unit no longer matters, so the time passes even if the unit member is
  // missing from the record.
  if (amount == 0) return true;
  return ShiftTime(time, amount, unit, result);
}

bool LFXFormatDate::Format(LuaData* data, const std::string& dataSource, const Json::Value& record,
                           std::u16string& out, int reportErrors) const {
  int64_t time = 0;
  if (system) {
    // The time held by data is preferred to the clock, which is read only when there is no data.
    time = data != nullptr ? data->GetTime() : kest::clock::CurrentTime();
  } else {
    const Json::Value* member = FindMember(record, dataSource);
    // Only string members are parsed as dates; a number, such as a time in seconds, makes the call
    // return false.
    if (member == nullptr || !member->isString() || !ParseDateTime(member->asCString(), &time)) return false;
  }
  int64_t shifted = 0;
  DateTime date;
  std::string text;
  // The order matters: date is set from the shifted time before it is formatted. A failure at any
  // of the three steps returns before Apply, with out not yet written.
  if (!ShiftedTime(time, record, shifted) || !date.SetTime(shifted) ||
      !date.Format(format.c_str(), lang.c_str(), text))
    return false;
  std::u16string wide;
  AssignUtf8ToWide(text, wide);
  return Apply(data, dataSource, wide, record, out, reportErrors);
}

}  // namespace orvane
