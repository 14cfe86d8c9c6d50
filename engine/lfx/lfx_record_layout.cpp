/*
 * Lists, per element code, the fixed record size and what follows the record, for lookup by code.
 * Both the template check and the loader frame records from these rows, so a wrong number shifts
 * every part after it.
 */
#include "engine/lfx/lfx_record_layout.h"

#include "engine/lfx/lfx_format.h"

namespace orvane::lfx {

namespace {

// Tail offsets are in the order the tails follow the record. Each offset plus 4 must stay within
// the record size, and a row can have at most kMaxTails tails, because framing reads the length
// fields without testing the offsets. Table and path rows have no tails; their counts sit at fixed
// offsets.
constexpr RecordLayout kLayouts[] = {
    {kCodeLine, 56, RecordExtra::kTails, 0, {}},
    {kCodeEllipse, 60, RecordExtra::kTails, 0, {}},
    {kCodeRectangle, 60, RecordExtra::kTails, 0, {}},
    {kCodeDiamond, 60, RecordExtra::kTails, 0, {}},
    {kCodeTable, 60, RecordExtra::kTable, 0, {}},
    {kCodeImage, 100, RecordExtra::kTails, 1, {24}},
    {kCodePath, 56, RecordExtra::kPoints, 0, {}},
    {kCodeTriangle, 64, RecordExtra::kTails, 0, {}},
    {kCodeText, 512, RecordExtra::kTails, 3, {300, 304, 308}},
    {kCodeBarcode, 568, RecordExtra::kTails, 2, {360, 364}},
    {kCodeBarcode2D, 576, RecordExtra::kTails, 3, {364, 368, 372}},
    {kCodeWordArt, 336, RecordExtra::kTails, 1, {132}},
    {kCodeDataGrid, 396, RecordExtra::kTails, 1, {192}},
    {kCodeNutritionFacts, 396, RecordExtra::kTails, 3, {184, 188, 192}},
    {kCodeTextGrid, 464, RecordExtra::kTails, 2, {256, 260}},
    {kCodeBarcodeGrid, 548, RecordExtra::kTails, 2, {340, 344}},
    {kCodeBarcode2DGrid, 568, RecordExtra::kTails, 2, {356, 360}},
};

}  // namespace

const RecordLayout* FindRecordLayout(int32_t code) {
  for (const RecordLayout& layout : kLayouts)
    if (layout.code == code) return &layout;
  return nullptr;
}

}  // namespace orvane::lfx
