/*
 * Reads single members of JSON records in layers. PickRecord chooses the record, FindMember the
 * member, and the typed readers check its type before converting, because the JSON library throws
 * on a conversion that does not fit. The variants with a UTF-16 key or a record index only
 * translate the key or pick the record and then call the plain form. Lookups return pointers into
 * the caller's JSON, valid only while that value lives unchanged.
 */
#include "engine/record/json_record.h"

#include <charconv>

#include "common/text/text_convert.h"
#include "common/json/json_bytes.h"

namespace orvane {

namespace {

// The length is passed explicitly, so the key need not end at a null character.
std::string KeyToUtf8(const std::u16string& key) {
  std::string utf8;
  WideToUtf8N(key.data(), static_cast<int>(key.size()), utf8);
  return utf8;
}

// "%.7f", then trailing zeros dropped down to one digit after the point.
std::string RealText(double value) {
  // Room for the largest double in fixed notation with seven decimals.
  char buffer[400];
  // std::to_chars ignores the locale, so the separator is a point everywhere, which the trimming
  // below relies on. The longest result, a sign, 309 digits, the point and 7 decimals, is 318
  // characters and fits.
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 7);
  if (result.ec != std::errc()) return "0.0";
  std::string text(buffer, result.ptr);
  if (text.find('.') == std::string::npos) return text;  // inf, nan
  while (!text.empty() && text.back() == '0') text.pop_back();
  // 2.5 is first written as "2.5000000" and trimmed to "2.5"; 3 becomes "3.0000000", then "3.",
  // and gets one zero back as "3.0".
  if (!text.empty() && text.back() == '.') text.push_back('0');
  return text;
}

}  // namespace

const Json::Value* PickRecord(const Json::Value& records, int index) {
  // A lone object acts as a list of one. Null is picked at index 0 as well, but FindMember then
  // finds nothing in it.
  if (records.isNull() || records.isObject()) return index == 0 ? &records : nullptr;
  if (records.isArray()) {
    // The negative test comes before the cast, since ArrayIndex is unsigned and would turn -1 into
    // a huge index.
    if (index < 0 || static_cast<Json::ArrayIndex>(index) >= records.size()) return nullptr;
    return &records[static_cast<Json::ArrayIndex>(index)];
  }
  return nullptr;
}

const Json::Value* FindMember(const Json::Value& record, std::string_view key) {
  // Needed before find, which the library allows only on an object or null; array elements of
  // another type also stop here.
  if (!record.isObject()) return nullptr;
  // The key goes in as a begin and end pair because a string_view need not be null-terminated.
  return record.find(key.data(), key.data() + key.size());
}

bool ReadStringMember(const Json::Value& object, std::string_view key, std::string& out) {
  const Json::Value* value = FindMember(object, key);
  if (value == nullptr || !value->isString()) return false;
  out = value->asString();
  return true;
}

bool ReadIntMember(const Json::Value& object, std::string_view key, int& out) {
  const Json::Value* value = FindMember(object, key);
  // The number is read into a local first, so out keeps its value when the conversion fails.
  int32_t number = 0;
  if (value == nullptr || !JsonInt32(*value, number)) return false;
  out = number;
  return true;
}

bool ReadBoolMember(const Json::Value& object, std::string_view key, bool& out) {
  const Json::Value* value = FindMember(object, key);
  if (value == nullptr || !value->isBool()) return false;
  out = value->asBool();
  return true;
}

bool JsonGetInt(const Json::Value& record, const std::string& key, int& out) {
  const Json::Value* member = FindMember(record, key);
  if (member == nullptr) return false;
  // Booleans are taken before the integer test; this is the difference from ReadIntMember, which
  // rejects them.
  if (member->isBool()) {
    out = member->asBool() ? 1 : 0;
    return true;
  }
  int32_t value = 0;
  if (!JsonInt32(*member, value)) return false;
  out = value;
  return true;
}

bool JsonGetIntW(const Json::Value& record, const std::u16string& key, int& out) {
  return JsonGetInt(record, KeyToUtf8(key), out);
}

bool JsonGetIntAt(const Json::Value& records, int index, const std::u16string& key, int& out) {
  // An index outside the list gives a null pointer and so the same false as a missing member.
  const Json::Value* record = PickRecord(records, index);
  return record != nullptr && JsonGetIntW(*record, key, out);
}

bool JsonGetArrayText(const Json::Value& record, const std::string& key, std::string& out) {
  const Json::Value* member = FindMember(record, key);
  // A member that is null passes and is written as JSON text, while a missing one fails; strings,
  // numbers and objects are refused too.
  if (member == nullptr || !(member->isNull() || member->isArray())) return false;
  out = WriteStyledJson(*member);
  return true;
}

bool JsonGetArrayTextW(const Json::Value& record, const std::u16string& key, std::string& out) {
  return JsonGetArrayText(record, KeyToUtf8(key), out);
}

bool JsonValueText(const Json::Value& value, std::string& out) {
  switch (value.type()) {
    case Json::intValue:
      // Uses the library's widest integer type, so values beyond int32 keep all their digits here
      // although the integer readers reject them.
      out = std::to_string(value.asLargestInt());
      return true;
    case Json::uintValue:
      out = std::to_string(value.asLargestUInt());
      return true;
    case Json::realValue:
      out = RealText(value.asDouble());
      return true;
    case Json::stringValue:
      out = value.asString();
      return true;
    case Json::booleanValue:
      out = value.asBool() ? "true" : "false";
      return true;
    case Json::arrayValue:
      // Nested values give only a fixed marker; the content of an array is available through
      // JsonGetArrayText.
      out = "[JsonArray]";
      return true;
    case Json::objectValue:
      out = "[JsonObject]";
      return true;
    case Json::nullValue:
      break;
  }
  // Only null gets here. Clearing out lets a caller that filled it beforehand tell a null member
  // from a missing one, which leaves it untouched.
  out.clear();
  return false;
}

bool JsonGetText(const Json::Value& record, const std::string& key, std::string& out) {
  const Json::Value* member = FindMember(record, key);
  if (member == nullptr) return false;
  return JsonValueText(*member, out);
}

bool JsonGetTextW(const Json::Value& record, const std::u16string& key, std::string& out) {
  return JsonGetText(record, KeyToUtf8(key), out);
}

bool JsonGetTextToWide(const Json::Value& record, const std::string& key, std::u16string& out) {
  // The text goes through a local string, so a null member, which empties its target, cannot clear
  // the caller's out.
  std::string text;
  if (!JsonGetText(record, key, text)) return false;
  Utf8ToWideN(text.data(), static_cast<int>(text.size()), out);
  return true;
}

bool JsonGetWideTextW(const Json::Value& record, const std::u16string& key, std::u16string& out) {
  return JsonGetTextToWide(record, KeyToUtf8(key), out);
}

bool JsonGetTextAt(const Json::Value& records, int index, const std::u16string& key, std::string& out) {
  const Json::Value* record = PickRecord(records, index);
  // The null test must come first, as the record is dereferenced right after it; a null member in
  // the chosen record still empties out.
  return record != nullptr && JsonGetTextW(*record, key, out);
}

bool JsonGetWideTextAt(const Json::Value& records, int index, const std::u16string& key,
                       std::u16string& out) {
  const Json::Value* record = PickRecord(records, index);
  // Unlike the UTF-8 form above, this leaves out untouched for a null member too, because the
  // conversion runs only after the text was read.
  return record != nullptr && JsonGetWideTextW(*record, key, out);
}

}  // namespace orvane
