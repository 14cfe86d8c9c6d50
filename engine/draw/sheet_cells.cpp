/*
 * Makes the sheet bitmap and fills it record by record. One cell bitmap serves all records in
 * turn: it is repainted, drawn on and copied to the record's place, so its state must be reset
 * before each record.
 */
#include "engine/draw/sheet_cells.h"

#include "engine/binding/record_binding.h"
#include "label/encoders/base/base_encoder.h"
#include "platform/gfx/bitmap_ops.h"
#include "platform/gfx/graphics.h"

namespace orvane {

namespace {

// Alpha is 0 but the colour channels are full, so a reader that ignores alpha sees white, not
// black.
constexpr kest::gfx::Argb kTransparentWhite = 0x00FFFFFFu;

}  // namespace

kest::gfx::Bitmap NewSheetBitmap(const KPaper& paper, bool transparent) {
  using kest::gfx::PixelFormat;
  const SheetSize size = SheetExtent(paper);
  kest::gfx::Bitmap sheet(size.width, size.height, transparent ? PixelFormat::Argb32 : PixelFormat::Rgb24);
  if (!sheet.IsNull()) sheet.Fill(transparent ? kTransparentWhite : kest::gfx::kOpaqueWhite);
  return sheet;
}

void PrepareCellSurface(kest::gfx::Graphics& graphics, bool mono) {
  graphics.SetSmoothingMode(mono ? kest::gfx::SmoothingMode::None : kest::gfx::SmoothingMode::HighQuality);
}

bool DrawSheetCells(LoadedTemplate& loaded, const std::vector<CellPlacement>& cells, int32_t printDefault,
                    bool mono, const CellBackground& background, kest::gfx::Bitmap& sheet) {
  if (cells.empty()) return true;
  KPaper& paper = loaded.paper;
  // Taking the sheet's format gives the cells of an ARGB sheet an alpha channel too, which a
  // transparent background needs.
  kest::gfx::Bitmap cell(paper.cellWidthDots, paper.cellHeightDots, sheet.Format());
  if (cell.IsNull()) return false;
  kest::gfx::Graphics graphics(cell);
  PrepareCellSurface(graphics, mono);
  for (const CellPlacement& place : cells) {
    // The surface is shared with the record before, so a transform left on it would also move this
    // record's background and elements.
    graphics.ResetTransform();
    if (background.paint)
      paper.DrawBackground(mono, background.transparent, background.argument, graphics);
    else
      graphics.Clear(kest::gfx::kOpaqueWhite);
    DrawRecordElements(loaded, printDefault, *place.record, graphics, mono);
    // Leaving before the copy keeps the failed record's cell out of the sheet; cells copied
    // earlier stay in it.
    if (loaded.drops.failure) return true;  // the caller fails the call
    kest::gfx::CopyInto(sheet, cell, place.x, place.y);
  }
  return true;
}

}  // namespace orvane
