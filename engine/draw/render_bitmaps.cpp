/*
 * Draws into a local bitmap and moves it to the caller's only after the last failure check, so a
 * partly drawn picture is never handed over. RenderSheet places the records as cells through
 * PlaceRecords and DrawSheetCells, while RenderRecordLabel draws one record straight onto a
 * surface of cell size.
 */
#include "engine/draw/render_bitmaps.h"

#include <vector>

#include "engine/binding/record_binding.h"
#include "engine/draw/sheet_cells.h"
#include "engine/print/print_data.h"
#include "engine/print/print_messages.h"
#include "engine/print/record_failure.h"
#include "engine/print/sheet_layout.h"
#include "platform/gfx/graphics.h"

namespace orvane {

PrintOutcome RenderSheet(LoadedTemplate& loaded, int32_t mono, int32_t transparent, int32_t withBackground,
                         int32_t backgroundArg, int32_t printDefault, const char* data, int32_t dataLength,
                         kest::gfx::Bitmap& out) {
  out = kest::gfx::Bitmap();
  if (loaded.elements.empty()) return {-1, kNoElementsText};
  Json::Value record;
  // Status numbers belong to the route: here unreadable data is -2 and a bitmap failure -3, the
  // reverse of DrawSheetPages.
  if (!ParsePrintData(data, dataLength, record)) return {-2, kNotJsonText};
  if (loaded.drops.failure) return RecordFailure(loaded);
  kest::gfx::Bitmap sheet = NewSheetBitmap(loaded.paper, transparent != 0);
  if (sheet.IsNull()) return {-3, kBitmapText};
  std::vector<CellPlacement> cells;
  const SheetShape shape = PlaceRecords(loaded.paper, record, cells);
  if (shape != SheetShape::kOk) return {SheetShapeStatus(shape), SheetShapeText(shape)};
  // Without withBackground the other two values have no effect: DrawSheetCells then clears each
  // cell to opaque white, on a transparent sheet too.
  const CellBackground background{withBackground != 0, transparent != 0, backgroundArg};
  if (!DrawSheetCells(loaded, cells, printDefault, mono != 0, background, sheet)) return {-3, kBitmapText};
  if (loaded.drops.failure) return RecordFailure(loaded);
  out = std::move(sheet);
  return {};
}

PrintOutcome RenderRecordLabel(LoadedTemplate& loaded, int32_t printDefault, const char* data, int32_t dataLength,
                               kest::gfx::Bitmap& out) {
  out = kest::gfx::Bitmap();
  Json::Value records;
  // Unlike RenderSheet, a template with no elements is not refused here.
  if (!ParsePrintData(data, dataLength, records)) return {-2, kNotJsonText};
  if (loaded.drops.failure) return RecordFailure(loaded);
  Json::Value* record = &records;
  if (records.isNull() || records.isArray()) {
    // JsonCpp reports null as empty, so null data and an empty array both end here, and the index
    // below is only used on an array that has an element.
    if (records.empty()) return {-3, kNoRecordText};
    record = &records[0u];
  } else if (!records.isObject()) {
    return {-4, kNotObjectOrArrayText};
  }
  kest::gfx::Bitmap label(loaded.paper.cellWidthDots, loaded.paper.cellHeightDots, kest::gfx::PixelFormat::Rgb24);
  if (label.IsNull()) return {kRecordBitmapFailed, kBitmapText};
  kest::gfx::Graphics graphics(label);
  // DrawSheetCells is not involved here, so smoothing and background are set directly, with the
  // values for a label that is not mono.
  graphics.SetSmoothingMode(kest::gfx::SmoothingMode::HighQuality);
  loaded.paper.DrawBackground(false, false, 0, graphics);
  DrawRecordElements(loaded, printDefault, *record, graphics, false);
  if (loaded.drops.failure) return RecordFailure(loaded);
  out = std::move(label);
  return {};
}

}  // namespace orvane
