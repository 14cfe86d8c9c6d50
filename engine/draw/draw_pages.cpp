// LFXContext::DrawPages: the sheet of one print call drawn on printer pages, one a copy.

#include <vector>

#include "engine/context/lfx_context.h"
#include "engine/draw/page_device.h"
#include "engine/draw/page_placement.h"
#include "engine/draw/sheet_cells.h"
#include "engine/print/print_data.h"
#include "engine/print/print_messages.h"
#include "engine/print/sheet_layout.h"
#include "label/call/print_call.h"
#include "platform/gfx/graphics.h"

namespace orvane {

int32_t LFXContext::DrawPages(int32_t printDefault, const char* data, int32_t dataLength, PageDevice& device,
                              int32_t autoFit, int32_t mono, int32_t copies) {
  PrintCallScope printCall(drops);
  if (elements.empty()) return Fail(-1, kNoElementsText);
  Json::Value record;
  if (!ParsePrintData(data, dataLength, record)) return Fail(-3, kNotJsonText);
  kest::gfx::Bitmap sheet = NewSheetBitmap(*this, false);
  if (sheet.IsNull()) return Fail(-2, kBitmapText);
  std::vector<CellPlacement> cells;
  const SheetShape shape = PlaceRecords(paper, record, cells);
  if (shape != SheetShape::kOk) return Fail(SheetShapeStatus(shape), SheetShapeText(shape));
  if (!DrawSheetCells(*this, cells, printDefault, mono != 0, CellBackground{}, sheet)) return Fail(-2, kBitmapText);
  if (drops.failure) return FailRecord();

  const kest::gfx::RectF sheetRect{0, 0, static_cast<float>(sheet.Width()), static_cast<float>(sheet.Height())};
  for (int32_t page = 0; page < copies; ++page) {
    kest::gfx::Graphics* graphics = device.StartPage();
    if (graphics == nullptr) continue;  // the device keeps its failure for the route
    graphics->SetSmoothingMode(kest::gfx::SmoothingMode::Default);
    graphics->SetTransform(SheetToPage(sheet.Width(), sheet.Height(), paper.rotation, autoFit != 0,
                                       device.PrintableWidth(), device.PrintableHeight()));
    graphics->DrawImage(sheet, sheetRect);
    device.EndPage();
  }
  return Succeed(u"");
}

}  // namespace orvane
