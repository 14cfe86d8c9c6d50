#pragma once
// Where the records of one print call go on the sheet: one label at the margins, or a record
// per cell, row by row, for a sheet of several labels.

#include <json/value.h>

#include <cstdint>
#include <vector>

namespace orvane {

class KPaper;

// A record bound into one cell at (x, y) dots; the record is a part of the call's data.
struct CellPlacement {
  Json::Value* record = nullptr;
  int32_t x = 0;
  int32_t y = 0;
};

enum class SheetShape {
  kOk,
  kNotObjectOrArray,  // several labels a sheet: data neither null, an array nor an object
  kNotObject,         // one label a sheet: data neither null nor an object
};

// More than one column or row.
bool IsMultiLabelSheet(const KPaper& paper);
// max(columns, 1) x max(rows, 1), saturated at the int32 range.
int32_t SheetCellCount(const KPaper& paper);
// The top-left corner of cell `index` (from 0, row by row) in sheet dots.
void CellOrigin(const KPaper& paper, int32_t index, int32_t& x, int32_t& y);

// The cells to bind for `data`: a single label takes null or an object at the margins; a sheet
// of several labels takes an object into its first cell, or the elements of an array (null: none)
// into cells 0, 1, ... while both last. On a failure `out` is empty.
SheetShape PlaceRecords(const KPaper& paper, Json::Value& data, std::vector<CellPlacement>& out);

}  // namespace orvane
