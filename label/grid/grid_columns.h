#pragma once
// The columns of a data grid, read from the JSON text that follows its record.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/json/json_bytes.h"

namespace orvane {

struct KGridColumn {
  std::u16string name;        // header text
  std::u16string value;       // fixed cell text
  std::u16string dataSource;  // member of each row
  std::u16string format;      // evaluated per row when formatType is above 0
  int32_t align = 0;          // 1 centre, 2 far, else near
  int32_t weight = 1;         // share of the grid width
  int32_t multiline = 0;      // 0 single line, above 0 wrapped, below 0 shrink to fit
  int32_t formatType = 0;
};

// At most this many columns are taken from a text.
inline constexpr size_t kMaxGridColumns = 1000;

// The columns of a JSON array text, in order, at most kMaxGridColumns: read(entry, column) tells whether
// an entry makes one. Empty for a text that is not an array.
template <typename Column, typename Read>
std::vector<Column> ParseColumnList(const char* text, size_t length, Read read) {
  std::vector<Column> columns;
  Json::Value root;
  if (!ParseJsonBytes(text, length, root) || !root.isArray()) return columns;
  for (const Json::Value& entry : root) {
    if (columns.size() >= kMaxGridColumns) break;
    Column column;
    if (read(entry, column)) columns.push_back(std::move(column));
  }
  return columns;
}

// One column per valid entry of a JSON array, in order; entries that are not objects or lack a
// required key of its type are skipped. Empty for a text that is not an array or null.
std::vector<KGridColumn> ParseGridColumns(const char* text, size_t length);

}  // namespace orvane
