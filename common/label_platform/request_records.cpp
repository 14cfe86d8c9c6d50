/*
 * Reads single members of a JSON object, answering false for a missing member, an unsuitable type
 * or a value that is not an object.
 */
#include "common/label_platform/request_records.h"

#include <climits>

#include "common/text/text_convert.h"

namespace {

// The result points into value and lives no longer than it. find adds no member for an absent key,
// and the object check precedes it because find on an array is a jsoncpp error.
const Json::Value* Member(const Json::Value& value, const char* key) {
  if (key == nullptr || !value.isObject()) return nullptr;
  return value.find(key, key + std::char_traits<char>::length(key));
}

}  // namespace

bool ReadJsonString(const Json::Value& value, const char* key, std::u16string& out) {
  const Json::Value* member = Member(value, key);
  if (member == nullptr || !member->isString()) return false;
  out = Utf8ToWide(member->asString());
  return true;
}

bool ReadJsonStringOr(const Json::Value& value, const char* key, const char16_t* fallback, std::u16string& out) {
  if (ReadJsonString(value, key, out)) return true;
  out = fallback != nullptr ? fallback : u"";
  return false;
}

bool ReadJsonInt(const Json::Value& value, const char* key, int& out) {
  out = 0;
  const Json::Value* member = Member(value, key);
  if (member == nullptr) return false;
  switch (member->type()) {
    case Json::intValue: {
      const Json::LargestInt v = member->asLargestInt();
      // Saturates instead of wrapping: 3000000000 gives 2147483647.
      out = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
      return true;
    }
    case Json::uintValue: {
      const Json::LargestUInt v = member->asLargestUInt();
      out = v > static_cast<Json::LargestUInt>(INT_MAX) ? INT_MAX : static_cast<int>(v);
      return true;
    }
    case Json::booleanValue:
      out = member->asBool() ? 1 : 0;
      return true;
    // Doubles and quoted numbers such as "12" are refused, leaving out at 0.
    default:
      return false;
  }
}
