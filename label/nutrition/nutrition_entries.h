#pragma once
// The three JSON texts of a nutrition-facts panel: title and footer, columns, default rows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
};

// A default row: nutrient, content and reference value with their face, style and alignment.
struct KNutritionFactsData {
  std::u16string texts[3];
  std::u16string faces[3];
  int32_t styles[3] = {-1, -1, -1};
  int32_t alignments[3] = {-1, -1, -1};
};

// Title (index 0) and footer (index 1) from an array of exactly two objects; an entry that is not a
// valid object stays reset (not shown). False when the text is not such an array.
bool ParseNutritionHeaders(const char* text, size_t length, KNutritionFactsHeader (&out)[2]);
std::vector<KNutritionFactsColumn> ParseNutritionColumns(const char* text, size_t length);
std::vector<KNutritionFactsData> ParseNutritionRows(const char* text, size_t length);

}  // namespace orvane
