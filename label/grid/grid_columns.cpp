/*
 * Reads grid column descriptions from a JSON array. ParseGridColumns gives ReadColumn to the
 * shared list reader, which keeps the columns it accepts in array order.
 */
#include "label/grid/grid_columns.h"

#include <json/value.h>

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"

namespace orvane {

namespace {

// The type check is strict: a number or null under the key counts as absent, and out is then left
// as it was.
bool ReadString(const Json::Value& entry, const char* key, std::u16string& out) {
  const Json::Value* v = entry.find(key, key + std::char_traits<char>::length(key));
  if (v == nullptr || !v->isString()) return false;
  const std::string utf8 = v->asString();
  out.clear();
  Utf8ToWideN(utf8.data(), static_cast<int>(utf8.size()), out);
  return true;
}

bool ReadInt(const Json::Value& entry, const char* key, int32_t& out) {
  const Json::Value* v = entry.find(key, key + std::char_traits<char>::length(key));
  return v != nullptr && JsonInt32(*v, out);
}

bool ReadColumn(const Json::Value& entry, KGridColumn& column) {
  // Must come first, because the key lookups below are valid only on an object or null.
  if (!entry.isObject()) return false;
  if (!ReadString(entry, "Name", column.name) || !ReadString(entry, "Value", column.value) ||
      !ReadString(entry, "DataSource", column.dataSource) || !ReadInt(entry, "Align", column.align) ||
      !ReadInt(entry, "Weight", column.weight))
    return false;
  // Optional: without the key the column stays at 0, a single line.
  ReadInt(entry, "Multiline", column.multiline);
  std::u16string format;
  int32_t formatType = 0;
  // Format and type are taken only as a pair; with either absent, formatType stays 0 and no format
  // is evaluated. The format ends at its first NUL, and without one it is taken whole.
  if (ReadString(entry, "Format", format) && ReadInt(entry, "FormatType", formatType)) {
    column.format = format.substr(0, format.find(u'\0'));
    column.formatType = formatType;
  }
  return true;
}

}  // namespace

std::vector<KGridColumn> ParseGridColumns(const char* text, size_t length) {
  return ParseColumnList<KGridColumn>(text, length,
                                      [](const Json::Value& entry, KGridColumn& c) { return ReadColumn(entry, c); });
}

}  // namespace orvane
