/*
 * Loads the parts of a nutrition panel from JSON text and keeps the rows it draws. The loaders and
 * setters compare before storing, so true means that something changed, and false covers both
 * rejected and identical input. LoadRows also turns the design rows into bound data, which SetData
 * replaces with the rows of a print record. That default data depends on the columns as well, and
 * loading columns doesn't rebuild it, so RebuildDefaultData has to follow a column change if the
 * default rows are to reflect it.
 */
#include "designview/table/d_nutrition_facts.h"

#include "common/json/json_bytes.h"
#include "designview/element/d_kinds.h"
#include "designview/element/default_font.h"

namespace orvane {

namespace {

DNutritionFactsHeader ShownHeader() {
  DNutritionFactsHeader h;
  h.shown = 1;
  h.inside = 1;
  return h;
}

// A JSON array with at least one element: the only texts a loader takes.
bool IsNonEmptyList(const char* text, size_t length) {
  Json::Value root;
  return ParseJsonBytes(text, length, root) && root.isArray() && !root.empty();
}

// A new column as the panel starts it: titles centred.
DNutritionFactsColumn BlankColumn() {
  DNutritionFactsColumn c;
  c.titleAlignment = 1;
  return c;
}

}  // namespace

DNutritionFacts::DNutritionFacts(DPaper* paper)
    : DElement(d_kind::kNutritionFacts, paper), font(NinePointFont(u"宋体")), title(ShownHeader()),
      footer(ShownHeader()) {}

bool DNutritionFacts::HasDataSource() const { return !dataSource.empty(); }

bool DNutritionFacts::GetDataSource(std::u16string& out) const {
  out = dataSource;
  return !out.empty();
}

std::u16string DNutritionFacts::GetDefaultName() const { return u"营养成分表"; }

void DNutritionFacts::GetBounds(DRect& out) const { out = BoxBounds(x, y, width, height); }

void DNutritionFacts::SetBounds(const DRect& b) {
  x = b.left;
  y = b.top;
  width = b.Width();
  height = b.Height();
}

void DNutritionFacts::Rotate90() {}

bool DNutritionFacts::LoadHeader(const char* text, size_t length) {
  std::vector<DNutritionFactsHeader> entries = ParseNutritionHeaderList(text, length);
  // Title and footer are replaced together or not at all; a change in one of them is enough to
  // store both.
  if (entries.size() != 2 || (entries[0] == title && entries[1] == footer)) return false;
  title = std::move(entries[0]);
  footer = std::move(entries[1]);
  return true;
}

bool DNutritionFacts::LoadColumns(const char* text, size_t length) {
  // Text that doesn't parse or holds an empty list leaves the present columns in place instead of
  // clearing them.
  if (!IsNonEmptyList(text, length)) return false;
  return SetColumns(ParseNutritionColumns(text, length, BlankColumn()));
}

bool DNutritionFacts::SetColumns(std::vector<DNutritionFactsColumn> list) {
  if (list == columns) return false;
  columns = std::move(list);
  return true;
}

bool DNutritionFacts::LoadRows(const char* text, size_t length) {
  if (!IsNonEmptyList(text, length)) return false;
  const bool changed = SetRows(ParseNutritionRows(text, length));
  // Runs even when the design rows are unchanged, because the bound data may since have been
  // replaced by a record's rows or the columns may differ. The result returned still speaks of the
  // design rows alone.
  RebuildDefaultData();
  return changed;
}

bool DNutritionFacts::SetRows(std::vector<DNutritionFactsData> list) {
  if (list == designRows) return false;
  designRows = std::move(list);
  return true;
}

bool DNutritionFacts::BuildRowsJson(Json::Value& array) const {
  return BuildNutritionRowsJson(columns, designRows, array);
}

bool DNutritionFacts::RebuildDefaultData() {
  Json::Value array(Json::arrayValue);
  if (!BuildRowsJson(array)) return false;
  // Bind overwrites the script context, so the current one is passed back in to survive the
  // rebuild.
  bound.Bind(WriteStyledJson(array), Json::Value(), bound.Context(), false);
  return true;
}

bool DNutritionFacts::SetData(std::string_view rowsText, const Json::Value& record, LuaData* context) {
  return bound.Bind(rowsText, record, context, addRootObject);
}

}  // namespace orvane
