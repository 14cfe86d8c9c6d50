// LFXContext::RenderSheetBitmap and RenderRecordBitmap: a print call's sheet, or its first
// record's label, as a bitmap for the caller.

#include <vector>

#include "engine/context/lfx_context.h"
#include "engine/draw/sheet_cells.h"
#include "engine/print/print_data.h"
#include "engine/print/print_messages.h"
#include "engine/print/sheet_layout.h"
#include "label/call/print_call.h"
#include "platform/gfx/graphics.h"

namespace orvane {

int32_t LFXContext::RenderSheetBitmap(int32_t mono, int32_t transparent, int32_t withBackground,
                                      int32_t backgroundArg, int32_t printDefault, const char* data,
                                      int32_t dataLength, kest::gfx::Bitmap& out) {
  PrintCallScope printCall(drops);
  out = kest::gfx::Bitmap();
  if (elements.empty()) return Fail(-1, kNoElementsText);
  Json::Value record;
  if (!ParsePrintData(data, dataLength, record)) return Fail(-2, kNotJsonText);
  kest::gfx::Bitmap sheet = NewSheetBitmap(*this, transparent != 0);
  if (sheet.IsNull()) return Fail(-3, kBitmapText);
  std::vector<CellPlacement> cells;
  const SheetShape shape = PlaceRecords(paper, record, cells);
  if (shape != SheetShape::kOk) return Fail(SheetShapeStatus(shape), SheetShapeText(shape));
  const CellBackground background{withBackground != 0, transparent != 0, backgroundArg};
  if (!DrawSheetCells(*this, cells, printDefault, mono != 0, background, sheet)) return Fail(-3, kBitmapText);
  if (drops.failure) return FailRecord();
  out = std::move(sheet);
  return 0;
}

int32_t LFXContext::RenderRecordBitmap(int32_t printDefault, const char* data, int32_t dataLength,
                                       kest::gfx::Bitmap& out) {
  PrintCallScope printCall(drops);
  out = kest::gfx::Bitmap();
  Json::Value records;
  if (!ParsePrintData(data, dataLength, records)) return Fail(-2, kNotJsonText);
  Json::Value* record = &records;
  if (records.isNull() || records.isArray()) {
    if (records.empty()) return Fail(-3, kNoRecordText);
    record = &records[0u];
  } else if (!records.isObject()) {
    return Fail(-4, kNotObjectOrArrayText);
  }
  kest::gfx::Bitmap label(paper.cellWidthDots, paper.cellHeightDots, kest::gfx::PixelFormat::Rgb24);
  if (label.IsNull()) return Fail(kRecordBitmapFailed, kBitmapText);
  kest::gfx::Graphics graphics(label);
  graphics.SetSmoothingMode(kest::gfx::SmoothingMode::HighQuality);
  paper.DrawBackground(false, false, 0, graphics);
  DrawRecord(printDefault, *record, graphics, 0);
  if (drops.failure) return FailRecord();
  out = std::move(label);
  return 0;
}

}  // namespace orvane
