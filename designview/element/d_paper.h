#pragma once
// The page of the drawing model: the template's page settings, the element id counter and the data
// map that text formats are evaluated with at load time.

#include <cstdint>
#include <string>

#include "label/data/lua_data_map.h"

namespace orvane {

class DPaper {
 public:
  DPaper() = default;
  virtual ~DPaper() = default;
  DPaper(const DPaper&) = delete;
  DPaper& operator=(const DPaper&) = delete;

  // Hands out the next element id: 1 for the first element of a fresh paper.
  int32_t TakeId() { return ++nextId; }

  int32_t nextId = 0;
  // Lengths in 0.01 mm.
  int32_t leftMargin = 0;
  int32_t topMargin = 0;
  int32_t rightMargin = 0;
  int32_t bottomMargin = 0;
  int32_t cellWidth = 0;
  int32_t cellHeight = 0;
  int32_t rows = 1;
  int32_t columns = 1;
  int32_t rowGap = 0;
  int32_t columnGap = 0;
  int32_t dpi = 203;
  int32_t backgroundColor = 0;  // COLORREF
  int32_t backgroundStyle = 0;  // 1-3 a tiled pattern, else a solid fill
  int32_t cornerRadius = 0;     // rounded page corners from 1
  // Kept from the page record, not used in drawing.
  int32_t rotation = 0;
  int32_t kept168 = 0;
  int32_t kept172 = 0;
  std::u16string pageText;
  std::u16string languageName;
  std::string rfidBlock;
  LuaDataMap data;
};

}  // namespace orvane
