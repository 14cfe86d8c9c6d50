// UIBasePrint::SplitTablePages: records whose paged table holds more rows than one table page become
// one record per table page.

#include <string>

#include "designview/print_control/ui_base_print.h"

namespace orvane {

namespace {

// SetIfMissing writes this member as a decimal text and leaves a value the record already brought.
constexpr char kTablePage[] = "$表格页码$";
constexpr char kTablePages[] = "$表格总页数$";

void SetIfMissing(Json::Value& record, const char* name, const std::string& text) {
  if (!record.isMember(name)) record[name] = text;
}

// Appends the record's table pages (true) or the record itself, numbered as one page (false).
bool SplitRecord(const Json::Value& input, const std::string& member, int rowsPerPage, Json::Value& output) {
  // Only an object is searched; a null record has no rows and takes the one-page path below, where
  // adding the numbers makes it an object.
  const Json::Value* rows = input.isObject() ? input.find(member.data(), member.data() + member.size()) : nullptr;
  // A table that exactly fills its page is not split: 10 rows at 10 per page stay one record.
  if (rows == nullptr || !rows->isArray() || rows->size() <= Json::ArrayIndex(rowsPerPage)) {
    Json::Value record = input;
    SetIfMissing(record, kTablePage, "1");
    SetIfMissing(record, kTablePages, "1");
    output.append(std::move(record));
    return false;
  }
  const Json::ArrayIndex count = rows->size();
  const Json::ArrayIndex perPage = Json::ArrayIndex(rowsPerPage);
  // Rounds up, so a part-filled last page counts: 25 rows at 10 per page give (25 + 9) / 10 = 3.
  const Json::ArrayIndex pageCount = (count + perPage - 1) / perPage;
  // The rows are taken out once, so that each page copies only the other members and not the whole
  // table.
  Json::Value rest = input;
  rest.removeMember(member);
  for (Json::ArrayIndex page = 0; page < pageCount; ++page) {
    Json::Value record = rest;
    Json::Value& pageRows = record[member] = Json::Value(Json::arrayValue);
    // With 25 rows at 10 per page, page 2 takes rows 20 to 24; the test against count ends it
    // early.
    for (Json::ArrayIndex i = page * perPage; i < count && i < (page + 1) * perPage; ++i) pageRows.append((*rows)[i]);
    SetIfMissing(record, kTablePage, std::to_string(page + 1));
    SetIfMissing(record, kTablePages, std::to_string(pageCount));
    output.append(std::move(record));
  }
  return true;
}

bool IsRecord(const Json::Value& value) { return value.isNull() || value.isObject(); }

}  // namespace

bool UIBasePrint::SplitTablePages(const Json::Value& input, Json::Value& output) const {
  if (tableDataSource.empty() || tableRowsPerPage < 1) return false;
  // Records are appended, so output must be an array already or null, which the first append turns
  // into one.
  if (!output.isNull() && !output.isArray()) return false;
  if (IsRecord(input)) return SplitRecord(input, tableDataSource, tableRowsPerPage, output);
  if (!input.isArray()) return false;
  bool split = false;
  // Entries that are neither null nor an object are left out of the output. The call stands left
  // of the || so that records after the first split one are still appended.
  for (const Json::Value& record : input)
    if (IsRecord(record)) split = SplitRecord(record, tableDataSource, tableRowsPerPage, output) || split;
  // False does not mean an empty output: unsplit records were appended too.
  return split;
}

}  // namespace orvane
