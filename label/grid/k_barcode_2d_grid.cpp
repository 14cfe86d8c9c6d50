/*
 * Decodes the fixed-size record of a grid of 2D symbols and builds the outline of one symbol from
 * its settings. The constructor turns lengths into dots and keeps codes, levels and counts as
 * stored. BuildSymbol later passes these settings, with the value and display text of one cell, to
 * the barcode library.
 */
#include "label/grid/k_barcode_2d_grid.h"

#include "barcode/dispatch/barcode_dispatch.h"
#include "label/element/units.h"
#include "label/grid/symbol_grid_record.h"

namespace orvane {

namespace {

// Byte offsets into the record; the base class reads its part through kFields. A changed offset
// shifts what is read without any error, so they must match the stored layout.
constexpr CellGridFields kFields{.box = 12, .dataSource = 254, .columnKey = 304};
// kNameWidth is a length, not an offset: the symbology name fills bytes 204 to 253 and ends right
// where the data source begins at 254.
constexpr size_t kQrAllowLarger = 4, kFormatKind = 6, kFixedSize = 7, kTextPosition = 8, kTextAlignment = 9,
                 kFixedWidth = 64, kFixedHeight = 68, kModuleWidth = 72, kModuleHeight = 76, kTextOffsetX = 80,
                 kTextOffsetY = 84, kQrLevel = 88, kQrVersion = 92, kQrMask = 96, kPdfLevel = 100,
                 kPdfColumns = 104, kPdfRows = 108, kFont = 112, kSymbology = 204, kNameWidth = 50;

}  // namespace

// The page is needed only for its template resolution; the record is wrapped at its fixed size
// before the other constructor reads from it.
KBarcode2DGrid::KBarcode2DGrid(int32_t dpi, const uint8_t* page, size_t pageSize, const uint8_t* record,
                               size_t size)
    : KBarcode2DGrid(dpi, PageTemplateDpi(page, pageSize), FixedRecord<kRecordSize>(record, size)) {}

KBarcode2DGrid::KBarcode2DGrid(int32_t dpi, int32_t templateDpi, const FixedRecord<kRecordSize>& record)
    : KSymbolGrid(kKindBarcode2DGrid, dpi, record, kFields) {
  qrAllowLarger = record.Byte(kQrAllowLarger);
  formatKind = record.Byte(kFormatKind);
  fixedSize = record.Byte(kFixedSize);
  textPosition = record.Byte(kTextPosition);
  textAlignment = record.Byte(kTextAlignment);
  fixedWidthDots = ToDots(record.Int32(kFixedWidth), dpi);
  fixedHeightDots = ToDots(record.Int32(kFixedHeight), dpi);
  // Module sizes also depend on the template resolution, unlike the other lengths, which are
  // converted with the output dpi alone.
  moduleWidth = GridModuleSize(record.Int32(kModuleWidth), dpi, templateDpi);
  moduleHeight = GridModuleSize(record.Int32(kModuleHeight), dpi, templateDpi);
  textOffsetXDots = ToDots(record.Int32(kTextOffsetX), dpi);
  textOffsetYDots = ToDots(record.Int32(kTextOffsetY), dpi);
  qrLevel = record.Int32(kQrLevel);
  qrVersion = record.Int32(kQrVersion);
  qrMask = record.Int32(kQrMask);
  pdfLevel = record.Int32(kPdfLevel);
  pdfColumns = record.Int32(kPdfColumns);
  pdfRows = record.Int32(kPdfRows);
  font = ReadFontBlockInDots(record.At(kFont), dpi);
  symbology = ReadUtf8Field(record.At(kSymbology), kNameWidth);
}

bool KBarcode2DGrid::BuildSymbol(const std::u16string& value, const std::u16string& display,
                                 BarcodeLib::BarcodePath& path) const {
  // A module size that came out as zero or negative cannot form a symbol, so the library is not
  // called.
  if (moduleWidth <= 0 || moduleHeight <= 0) return false;
  const BarcodeLib::TargetSize fit{fixedWidthDots, fixedHeightDots};
  // A null target leaves the size to the modules; the fixed size is passed only when fixedSize is
  // not 0. The QR and PDF settings are both handed over whatever the symbology.
  const bool built = BarcodeLib::Build2DBarcodePath(
      path, fixedSize != 0 ? &fit : nullptr, symbology, value, display, moduleWidth, moduleHeight, textPosition,
      textAlignment, static_cast<float>(textOffsetXDots), static_cast<float>(textOffsetYDots),
      static_cast<float>(font.height), SymbolFont(font), qrLevel, qrVersion, qrAllowLarger != 0, qrMask, pdfLevel,
      pdfColumns, pdfRows);
  // An empty outline counts as failure even when the library reports success, so true means there
  // is something to paint.
  return built && !path.IsEmpty();
}

}  // namespace orvane
