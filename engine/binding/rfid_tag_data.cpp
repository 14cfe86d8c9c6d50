/*
 * Works out the text to write to a tag from a format rule, a record member or fixed text, in that
 * order of preference. The record is parsed just for the first two, so fixed text works without
 * any record data. The result must then pass the emptiness and hex tests before it is converted to
 * UTF-8.
 */
#include "engine/binding/rfid_tag_data.h"

#include <json/value.h>

#include "common/json/json_value_limit.h"
#include "common/text/text_convert.h"
#include "engine/datasource/text_evaluation.h"
#include "engine/record/json_record.h"
#include "label/call/print_call.h"
#include "label/data/lua_data_map.h"

namespace orvane {

namespace {

// The record text parsed as far as the print call reads it; it must be null or an object.
bool ParseRecord(const char* data, int32_t length, Json::Value& record) {
  if (data == nullptr || length <= 0) return false;
  bool cut = false;
  if (!ParseFirstJsonValues(data, static_cast<size_t>(length), PrintDataValueLimit(), record, cut)) return false;
  return record.isNull() || record.isObject();
}

bool IsHexDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool IsHexText(const std::u16string& text) {
  // A byte takes two digits, so "0A1F" passes and "0A1" does not.
  if (text.size() % 2 != 0) return false;
  for (char16_t c : text)
    if (!IsHexDigit(c)) return false;
  return true;
}

}  // namespace

bool EvaluateRfidContent(const RfidContent& content, bool useDefault, const char* data, int32_t length,
                         std::string& out) {
  out.clear();
  const std::u16string& format = content.format;
  const std::u16string& dataSource = content.dataSource;
  std::u16string result;
  if (!format.empty() || !dataSource.empty()) {
    Json::Value record;
    // A record that cannot be parsed fails here, before the default is considered.
    if (!ParseRecord(data, length, record)) return false;
    bool found;
    if (!format.empty()) {
      LuaDataMap store;
      found = EvaluateText(&store, true, content.formatType, format, record, result);
    } else {
      found = JsonGetWideTextW(record, dataSource, result);
    }
    if (!found) {
      // The default replaces a rule or member that failed, not one that succeeded with an empty
      // text; that is refused below.
      if (!useDefault) return false;
      result = content.text;
    }
  } else {
    result = content.text;
  }
  if (result.empty()) return false;
  if (content.hex != 0 && !IsHexText(result)) return false;
  // The output is first written here, so each earlier return leaves it empty.
  WideToUtf8(result, out);
  return true;
}

}  // namespace orvane
