#pragma once
// 2D-symbol grid of a label template (element code 29): a QR Code, PDF417 or Data Matrix symbol per
// cell.

#include <cstddef>
#include <cstdint>

#include "label/grid/k_symbol_grid.h"

namespace orvane {

class KBarcode2DGrid : public KSymbolGrid {
 public:
  static constexpr size_t kRecordSize = 568;

  // As KBarcodeGrid: module width and height are scaled from the page's template resolution.
  KBarcode2DGrid(int32_t dpi, const uint8_t* page, size_t pageSize, const uint8_t* record, size_t size);

  uint8_t qrAllowLarger = 0;
  int32_t moduleWidth = 0;  // dots at the output resolution
  int32_t moduleHeight = 0;
  int32_t qrLevel = 0, qrVersion = 0, qrMask = 0;
  int32_t pdfLevel = 0, pdfColumns = 0, pdfRows = 0;

 protected:
  bool BuildSymbol(const std::u16string& value, const std::u16string& display,
                   BarcodeLib::BarcodePath& path) const override;

 private:
  KBarcode2DGrid(int32_t dpi, int32_t templateDpi, const FixedRecord<kRecordSize>& record);
};

}  // namespace orvane
