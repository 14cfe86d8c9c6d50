/*
 * Turns the JSON texts of a nutrition panel into header, column and row structures, and turns rows
 * back into JSON keyed by data source. Small readers fetch single members; ReadHeader, ReadColumn
 * and ReadRow combine them, rejecting an entry when a required member is missing or has the wrong
 * type and ignoring failures of optional ones. The public parsers check the outer array and apply
 * these readers to its entries. BuildNutritionRowsJson goes the other way, so default rows can be
 * bound like print data.
 */
#include "label/nutrition/nutrition_entries.h"

#include <json/value.h>

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"
#include "label/grid/grid_columns.h"
#include "label/grid/grid_rows.h"

namespace orvane {

namespace {

// Null when the key is absent. The pointer refers into entry, and callers check isObject first
// because find does not accept arrays or scalars.
const Json::Value* Member(const Json::Value& entry, const char* key) {
  return entry.find(key, key + std::char_traits<char>::length(key));
}

// A missing member or one that is not a string leaves out untouched, so an optional field keeps
// its default. An empty string counts as present.
bool ReadString(const Json::Value& entry, const char* key, std::u16string& out) {
  const Json::Value* v = Member(entry, key);
  if (v == nullptr || !v->isString()) return false;
  const std::string utf8 = v->asString();
  out.clear();
  Utf8ToWideN(utf8.data(), static_cast<int>(utf8.size()), out);
  return true;
}

bool ReadInt(const Json::Value& entry, const char* key, int32_t& out) {
  const Json::Value* v = Member(entry, key);
  return v != nullptr && JsonInt32(*v, out);
}

// An optional integer that applies only when it is 0 or more.
void ReadNonNegative(const Json::Value& entry, const char* key, int32_t& out) {
  int32_t value = 0;
  if (ReadInt(entry, key, value) && value >= 0) out = value;
}

// Fills a local copy and moves it into h only after every required member was read, so a rejected
// entry leaves h exactly as it was. ParseNutritionHeaders relies on this to keep a bad entry
// reset.
bool ReadHeader(const Json::Value& entry, KNutritionFactsHeader& h) {
  if (!entry.isObject()) return false;
  KNutritionFactsHeader read;
  if (!ReadString(entry, "Name", read.name) || !ReadString(entry, "Value", read.text) ||
      !ReadInt(entry, "Align", read.alignment) || !ReadInt(entry, "Status", read.shown) ||
      !ReadInt(entry, "Border", read.inside))
    return false;
  ReadString(entry, "Font", read.face);
  ReadInt(entry, "Style", read.style);
  ReadInt(entry, "Scale", read.scale);
  h = std::move(read);
  return true;
}

// Unlike ReadHeader, this writes straight into c, so false can leave c partly filled and the
// caller must discard it. Weight is required but its range is not checked here; zero or negative
// values get through, and Render tests the sum.
bool ReadColumn(const Json::Value& entry, KNutritionFactsColumn& c) {
  if (!entry.isObject()) return false;
  if (!ReadString(entry, "Name", c.name) || !ReadString(entry, "Alias", c.alias) ||
      !ReadString(entry, "DataSource", c.dataSource) || !ReadInt(entry, "Align", c.dataAlignment) ||
      !ReadInt(entry, "Weight", c.weight))
    return false;
  ReadString(entry, "FontTitle", c.titleFace);
  ReadString(entry, "FontData", c.dataFace);
  ReadNonNegative(entry, "StyleTitle", c.titleStyle);
  ReadNonNegative(entry, "StyleData", c.dataStyle);
  ReadNonNegative(entry, "AlignTitle", c.titleAlignment);
  ReadInt(entry, "Scale", c.scale);
  std::u16string format;
  int32_t kind = 0;
  // Format and its type apply only as a pair; either one alone leaves both at their starting
  // values. The text is cut at its first NUL, and without one find returns npos, which keeps it
  // whole.
  if (ReadString(entry, "Format", format) && ReadInt(entry, "FormatType", kind)) {
    c.format = format.substr(0, format.find(u'\0'));
    c.formatKind = kind;
  }
  return true;
}

// The four tables run in parallel: index i selects the same cell in each, and
// BuildNutritionRowsJson later pairs it with column i.
constexpr const char* kTextKeys[3] = {"Project", "Content", "NRV"};
constexpr const char* kFaceKeys[3] = {"FontProject", "FontContent", "FontNRV"};
constexpr const char* kStyleKeys[3] = {"StyleProject", "StyleContent", "StyleNRV"};
constexpr const char* kAlignKeys[3] = {"AlignProject", "AlignContent", "AlignNRV"};

// All three texts must be strings, though they may be empty. Negative styles and alignments are
// dropped, so -1 keeps meaning "not set".
bool ReadRow(const Json::Value& entry, KNutritionFactsData& row) {
  if (!entry.isObject()) return false;
  for (int i = 0; i < 3; ++i)
    if (!ReadString(entry, kTextKeys[i], row.texts[i])) return false;
  for (int i = 0; i < 3; ++i) {
    ReadString(entry, kFaceKeys[i], row.faces[i]);
    ReadNonNegative(entry, kStyleKeys[i], row.styles[i]);
    ReadNonNegative(entry, kAlignKeys[i], row.alignments[i]);
  }
  return true;
}

}  // namespace

bool ParseNutritionHeaders(const char* text, size_t length, KNutritionFactsHeader (&out)[2]) {
  out[0] = KNutritionFactsHeader{};
  out[1] = KNutritionFactsHeader{};
  Json::Value root;
  if (!ParseJsonBytes(text, length, root) || !root.isArray() || root.size() != 2) return false;
  // The result is ignored on purpose of the contract: an array such as [valid header, 5] still
  // returns true, with the title loaded and the footer reset.
  for (Json::ArrayIndex i = 0; i < 2; ++i) ReadHeader(root[i], out[i]);
  return true;
}

std::vector<KNutritionFactsHeader> ParseNutritionHeaderList(const char* text, size_t length) {
  return ParseColumnList<KNutritionFactsHeader>(
      text, length, [](const Json::Value& entry, KNutritionFactsHeader& h) { return ReadHeader(entry, h); });
}

std::vector<KNutritionFactsColumn> ParseNutritionColumns(const char* text, size_t length,
                                                         const KNutritionFactsColumn& blank) {
  return ParseColumnList<KNutritionFactsColumn>(text, length, [&](const Json::Value& entry, KNutritionFactsColumn& c) {
    // Members that the object lacks take their value from blank, so this must run before
    // ReadColumn.
    c = blank;
    return ReadColumn(entry, c);
  });
}

std::vector<KNutritionFactsData> ParseNutritionRows(const char* text, size_t length) {
  std::vector<KNutritionFactsData> rows;
  Json::Value root;
  if (!ParseJsonBytes(text, length, root) || !root.isArray()) return rows;
  for (const Json::Value& entry : root) {
    // The limit counts accepted rows, so invalid entries are skipped without using it up.
    if (rows.size() >= static_cast<size_t>(kMaxGridLines)) break;
    KNutritionFactsData row;
    if (ReadRow(entry, row)) rows.push_back(std::move(row));
  }
  return rows;
}

bool BuildNutritionRowsJson(const std::vector<KNutritionFactsColumn>& columns,
                            const std::vector<KNutritionFactsData>& rows, Json::Value& array) {
  if (columns.size() != 3) return false;
  std::string keys[3];
  // Keys are converted once for all rows. Columns that share a data source also share a key, and
  // the later column then overwrites the earlier one's text.
  for (int i = 0; i < 3; ++i) WideToUtf8(columns[static_cast<size_t>(i)].dataSource, keys[i]);
  std::string utf8;
  for (const KNutritionFactsData& row : rows) {
    Json::Value object(Json::objectValue);
    for (int i = 0; i < 3; ++i) {
      object[keys[i]] = WideToUtf8(row.texts[i], utf8);
      // Only set values are written. With key "n", text "Energy" and style 1 the object gets "n"
      // and "n_fontstyle": 1, while an alignment of -1 adds nothing and Render keeps the column's
      // alignment.
      if (!row.faces[i].empty()) object[keys[i] + "_fontname"] = WideToUtf8(row.faces[i], utf8);
      if (row.styles[i] >= 0) object[keys[i] + "_fontstyle"] = row.styles[i];
      if (row.alignments[i] >= 0) object[keys[i] + "_fontalign"] = row.alignments[i];
    }
    array.append(std::move(object));
  }
  return true;
}

}  // namespace orvane
