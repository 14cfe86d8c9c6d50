#pragma once
// Reading one member of a JSON print record as an integer or as text, by UTF-8 or UTF-16 key,
// on a record or on record `index` of a list. None of these throws.

#include <json/value.h>

#include <string>
#include <string_view>

namespace orvane {

// The record to read: `records` itself when it is null or an object and index is 0, element
// `index` when it is an array; null pointer otherwise.
const Json::Value* PickRecord(const Json::Value& records, int index);

// The member `key` of an object record; null pointer for a missing member or a non-object.
const Json::Value* FindMember(const Json::Value& record, std::string_view key);

// Typed members of option objects: a JSON string, an integer within int32 (not a real or a
// boolean), a boolean. False with out untouched for a missing member or another type.
bool ReadStringMember(const Json::Value& object, std::string_view key, std::string& out);
bool ReadIntMember(const Json::Value& object, std::string_view key, int& out);
bool ReadBoolMember(const Json::Value& object, std::string_view key, bool& out);

// An integer member within int32, or a boolean (1 or 0); false with out untouched otherwise.
bool JsonGetInt(const Json::Value& record, const std::string& key, int& out);
bool JsonGetIntW(const Json::Value& record, const std::u16string& key, int& out);
bool JsonGetIntAt(const Json::Value& records, int index, const std::u16string& key, int& out);

// A null or array member as styled JSON text; false with out untouched otherwise.
bool JsonGetArrayText(const Json::Value& record, const std::string& key, std::string& out);
bool JsonGetArrayTextW(const Json::Value& record, const std::u16string& key, std::string& out);

// A value as record text: integers in decimal, reals with up to seven decimals (at least one),
// strings as stored, "true"/"false", "[JsonArray]", "[JsonObject]". False for null.
bool JsonValueText(const Json::Value& value, std::string& out);

// The text of a member. A null member empties out and gives false; a missing member or a
// non-object record gives false with out untouched.
bool JsonGetText(const Json::Value& record, const std::string& key, std::string& out);
bool JsonGetTextW(const Json::Value& record, const std::u16string& key, std::string& out);
// As above, converted to UTF-16; out untouched on every failure.
bool JsonGetTextToWide(const Json::Value& record, const std::string& key, std::u16string& out);
bool JsonGetWideTextW(const Json::Value& record, const std::u16string& key, std::u16string& out);

bool JsonGetTextAt(const Json::Value& records, int index, const std::u16string& key, std::string& out);
bool JsonGetWideTextAt(const Json::Value& records, int index, const std::u16string& key,
                       std::u16string& out);

}  // namespace orvane
