#pragma once
// The three JSON texts of a nutrition-facts panel: title and footer, columns, default rows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

namespace orvane {

struct KNutritionFactsHeader {
  std::u16string name;
  std::u16string text;
  std::u16string face;  // empty: the panel's face
  int32_t style = -1;   // 0..3 replace bold and italic; other values keep the panel's style
  int32_t alignment = 0;
  int32_t scale = 0;  // 0 single line, else shrink to fit
  int32_t shown = 0;
  int32_t inside = 0;  // non-zero: inside the frame, below a line
  friend bool operator==(const KNutritionFactsHeader&, const KNutritionFactsHeader&) = default;
};

struct KNutritionFactsColumn {
  std::u16string name;
  std::u16string alias;  // shown in place of the name when not empty
  std::u16string dataSource;
  std::u16string format;
  std::u16string titleFace;
  std::u16string dataFace;
  int32_t titleStyle = -1;
  int32_t dataStyle = -1;
  int32_t titleAlignment = 0;
  int32_t dataAlignment = 0;
  int32_t weight = 1;
  int32_t scale = 0;
  int32_t formatKind = 0;
  friend bool operator==(const KNutritionFactsColumn&, const KNutritionFactsColumn&) = default;
};

// A default row: nutrient, content and reference value with their face, style and alignment.
struct KNutritionFactsData {
  std::u16string texts[3];
  std::u16string faces[3];
  int32_t styles[3] = {-1, -1, -1};
  int32_t alignments[3] = {-1, -1, -1};
  friend bool operator==(const KNutritionFactsData&, const KNutritionFactsData&) = default;
};

// Title (index 0) and footer (index 1) from an array of exactly two objects; an entry that is not a
// valid object stays reset (not shown). False when the text is not such an array.
bool ParseNutritionHeaders(const char* text, size_t length, KNutritionFactsHeader (&out)[2]);
// Every valid header object of a JSON array text, in order.
std::vector<KNutritionFactsHeader> ParseNutritionHeaderList(const char* text, size_t length);
// Each column starts as `blank` before its object is read.
std::vector<KNutritionFactsColumn> ParseNutritionColumns(const char* text, size_t length,
                                                         const KNutritionFactsColumn& blank = {});
std::vector<KNutritionFactsData> ParseNutritionRows(const char* text, size_t length);

// One object per default row appended to array, keyed by the three columns' data sources, with the
// "_fontname", "_fontstyle" and "_fontalign" members the row sets; false (nothing appended) unless
// there are exactly three columns.
bool BuildNutritionRowsJson(const std::vector<KNutritionFactsColumn>& columns,
                            const std::vector<KNutritionFactsData>& rows, Json::Value& array);

}  // namespace orvane
