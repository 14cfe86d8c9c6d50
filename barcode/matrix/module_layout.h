#pragma once
// The module grid shared by the 2D builders: its size and dark modules, then the fit and the text.

#include <cstdint>
#include <string>

#include "barcode/path/barcode_path.h"
#include "barcode/path/fit_barcode_path.h"
#include "barcode/text/barcode_font.h"

namespace BarcodeLib {

// The human-readable line of a 2D symbol.
struct MatrixText {
  const std::u16string& value;
  const std::u16string& displayText;  // shown in place of the value when not empty
  uint8_t position;
  uint8_t alignment;
  float offsetX;
  float offsetY;
  float fontSize;
  const BarcodeFont& font;
};

// A columns x rows grid of moduleWidth x moduleHeight modules (below 1: 1).
class ModuleGrid {
 public:
  ModuleGrid(int32_t columns, int32_t rows, int32_t moduleWidth, int32_t moduleHeight);

  // False when the grid is empty or wider or higher than kMaxSymbolExtent.
  bool Fits() const;
  // Empties path and gives it the grid's size; call only when Fits.
  void Begin(BarcodePath& path) const;
  void AddDark(BarcodePath& path, int32_t column, int32_t row) const;
  // count dark modules of a row from column on.
  void AddDarkRun(BarcodePath& path, int32_t column, int32_t row, int32_t count) const;
  // The dark modules of the whole grid, modules.columns x modules.rows being the grid's size.
  void AddModules(BarcodePath& path, const ModuleBits& modules) const;
  // Fits the modules to targetSize and adds the text.
  void Finish(BarcodePath& path, const TargetSize* targetSize, const MatrixText& text) const;

 private:
  int32_t columns_;
  int32_t rows_;
  int32_t moduleWidth_;
  int32_t moduleHeight_;
};

}  // namespace BarcodeLib
