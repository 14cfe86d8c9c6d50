/*
 * Renders the sheet of a print call once into an off-screen bitmap and then draws that same bitmap
 * on each page, so more copies cost no further parsing or record drawing. The checks that can fail
 * the call all come before the first StartPage, so a refused call puts out no page. From there on
 * the device keeps its own errors and the function returns the default outcome.
 */
#include "engine/draw/draw_pages.h"

#include <vector>

#include "engine/draw/page_device.h"
#include "engine/draw/page_placement.h"
#include "engine/draw/sheet_cells.h"
#include "engine/print/print_data.h"
#include "engine/print/print_messages.h"
#include "engine/print/record_failure.h"
#include "engine/print/sheet_layout.h"
#include "platform/gfx/graphics.h"

namespace orvane {

PrintOutcome DrawSheetPages(LoadedTemplate& loaded, int32_t printDefault, const char* data, int32_t dataLength,
                            PageDevice& device, int32_t autoFit, int32_t mono, int32_t copies) {
  if (loaded.elements.empty()) return {-1, kNoElementsText};
  Json::Value record;
  if (!ParsePrintData(data, dataLength, record)) return {-3, kNotJsonText};
  if (loaded.drops.failure) return RecordFailure(loaded);
  kest::gfx::Bitmap sheet = NewSheetBitmap(loaded.paper, false);
  if (sheet.IsNull()) return {-2, kBitmapText};
  std::vector<CellPlacement> cells;
  const SheetShape shape = PlaceRecords(loaded.paper, record, cells);
  if (shape != SheetShape::kOk) return {SheetShapeStatus(shape), SheetShapeText(shape)};
  if (!DrawSheetCells(loaded, cells, printDefault, mono != 0, CellBackground{}, sheet)) return {-2, kBitmapText};
  // DrawSheetCells also returns true when a record failed the call, so the flag has to be read
  // here, before a page is started.
  if (loaded.drops.failure) return RecordFailure(loaded);

  const kest::gfx::RectF sheetRect{0, 0, static_cast<float>(sheet.Width()), static_cast<float>(sheet.Height())};
  for (int32_t page = 0; page < copies; ++page) {
    kest::gfx::Graphics* graphics = device.StartPage();
    if (graphics == nullptr) continue;  // the device keeps its failure for the route
    graphics->SetSmoothingMode(kest::gfx::SmoothingMode::Default);
    // The surface is valid only until EndPage, so smoothing and transform are set again for each
    // page. The image is drawn at its own pixel size; scaling, centring and turning come from this
    // matrix alone.
    graphics->SetTransform(SheetToPage(sheet.Width(), sheet.Height(), loaded.paper.rotation, autoFit != 0,
                                       device.PrintableWidth(), device.PrintableHeight()));
    graphics->DrawImage(sheet, sheetRect);
    device.EndPage();
  }
  return {};
}

}  // namespace orvane
