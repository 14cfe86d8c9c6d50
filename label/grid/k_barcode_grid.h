#pragma once
// Barcode grid of a label template (element code 28): a 1D symbol per cell.

#include <cstddef>
#include <cstdint>

#include "label/grid/k_symbol_grid.h"

namespace orvane {

class KBarcodeGrid : public KSymbolGrid {
 public:
  static constexpr size_t kRecordSize = 548;

  // From the record at the output dpi; the page record gives the template resolution to which the
  // module width is scaled. Bytes beyond the sizes read as zero.
  KBarcodeGrid(int32_t dpi, const uint8_t* page, size_t pageSize, const uint8_t* record, size_t size);

  uint8_t checkDigit = 0;
  uint8_t showStartStop = 0;
  int32_t moduleWidth = 0;  // dots at the output resolution
  int32_t barHeightDots = 0;
  int32_t guardExtensionDots = 0;
  float wideRatio = 0;

 protected:
  bool BuildSymbol(const std::u16string& value, const std::u16string& display,
                   BarcodeLib::BarcodePath& path) const override;

 private:
  KBarcodeGrid(int32_t dpi, int32_t templateDpi, const FixedRecord<kRecordSize>& record);
};

}  // namespace orvane
