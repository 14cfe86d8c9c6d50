/*
 * Decodes a grid record into dot-sized barcode settings and turns one cell's value into a symbol
 * path. Construction runs the shared grid base first, which takes the box, flags, data source and
 * column key, and then reads the symbol fields. When a cell is painted, the base picks its texts
 * and calls BuildSymbol, then moves and fills the path it gets back.
 */
#include "label/grid/k_barcode_grid.h"

#include <cstring>

#include "barcode/dispatch/barcode_dispatch.h"
#include "label/element/units.h"
#include "label/grid/symbol_grid_record.h"

namespace orvane {

namespace {

constexpr CellGridFields kFields{.box = 12, .dataSource = 238, .columnKey = 288};
constexpr size_t kCheckDigit = 4, kShowStartStop = 5, kFormatKind = 7, kFixedSize = 8, kTextPosition = 9,
                 kTextAlignment = 10, kFixedWidth = 64, kFixedHeight = 68, kModuleWidth = 72, kBarHeight = 76,
                 kGuardExtension = 80, kTextOffsetX = 84, kTextOffsetY = 88, kWideRatio = 92, kFont = 96,
                 kSymbology = 188, kNameWidth = 50;

}  // namespace

KBarcodeGrid::KBarcodeGrid(int32_t dpi, const uint8_t* page, size_t pageSize, const uint8_t* record, size_t size)
    : KBarcodeGrid(dpi, PageTemplateDpi(page, pageSize), FixedRecord<kRecordSize>(record, size)) {}

KBarcodeGrid::KBarcodeGrid(int32_t dpi, int32_t templateDpi, const FixedRecord<kRecordSize>& record)
    : KSymbolGrid(kKindBarcodeGrid, dpi, record, kFields) {
  checkDigit = record.Byte(kCheckDigit);
  showStartStop = record.Byte(kShowStartStop);
  formatKind = record.Byte(kFormatKind);
  fixedSize = record.Byte(kFixedSize);
  textPosition = record.Byte(kTextPosition);
  textAlignment = record.Byte(kTextAlignment);
  fixedWidthDots = ToDots(record.Int32(kFixedWidth), dpi);
  fixedHeightDots = ToDots(record.Int32(kFixedHeight), dpi);
  // A stored size of 0 or less comes through unscaled, so the test in BuildSymbol still sees it
  // and the grid shows no symbols.
  moduleWidth = GridModuleSize(record.Int32(kModuleWidth), dpi, templateDpi);
  barHeightDots = ToDots(record.Int32(kBarHeight), dpi);
  guardExtensionDots = ToDots(record.Int32(kGuardExtension), dpi);
  textOffsetXDots = ToDots(record.Int32(kTextOffsetX), dpi);
  textOffsetYDots = ToDots(record.Int32(kTextOffsetY), dpi);
  std::memcpy(&wideRatio, record.At(kWideRatio), sizeof wideRatio);
  font = ReadFontBlockInDots(record.At(kFont), dpi);
  symbology = ReadUtf8Field(record.At(kSymbology), kNameWidth);
}

bool KBarcodeGrid::BuildSymbol(const std::u16string& value, const std::u16string& display,
                               BarcodeLib::BarcodePath& path) const {
  if (moduleWidth <= 0 || barHeightDots <= 0) return false;
  const BarcodeLib::TargetSize fit{fixedWidthDots, fixedHeightDots};
  // The target size is handed over only when fixedSize is set; a null pointer leaves the module
  // width and bar height as the only sizes given.
  const bool built = BarcodeLib::BuildBarcodePath(
      path, fixedSize != 0 ? &fit : nullptr, symbology, value, display, moduleWidth, barHeightDots, checkDigit != 0,
      showStartStop != 0, wideRatio, guardExtensionDots, textPosition, textAlignment,
      static_cast<float>(textOffsetXDots), static_cast<float>(textOffsetYDots), static_cast<float>(font.height),
      SymbolFont(font));
  // A build that succeeds but leaves no geometry counts as no symbol, so PaintCell stops before
  // placing it.
  return built && !path.IsEmpty();
}

}  // namespace orvane
