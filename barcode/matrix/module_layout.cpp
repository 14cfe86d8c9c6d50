/*
 * Turns module coordinates of a 2D symbol into rectangles on the path by scaling them with the
 * module size. A builder makes the grid, asks Fits, calls Begin, adds its dark modules and ends
 * with Finish. The grid holds only sizes and the bars gather in the caller's path, so Begin, which
 * resets that path, has to come before the modules.
 */
#include "barcode/matrix/module_layout.h"

#include <algorithm>
#include <vector>

#include "barcode/linear/bar_layout.h"

namespace BarcodeLib {

ModuleGrid::ModuleGrid(int32_t columns, int32_t rows, int32_t moduleWidth, int32_t moduleHeight)
    : columns_(columns),
      rows_(rows),
      moduleWidth_(std::max(moduleWidth, 1)),
      moduleHeight_(std::max(moduleHeight, 1)) {}

bool ModuleGrid::Fits() const {
  // Widened to 64 bits before multiplying, so that an oversized grid is refused instead of
  // overflowing; the 32-bit products in the other methods rely on this check.
  return columns_ > 0 && rows_ > 0 && IsSymbolExtent(int64_t{columns_} * moduleWidth_) &&
         IsSymbolExtent(int64_t{rows_} * moduleHeight_);
}

void ModuleGrid::Begin(BarcodePath& path) const {
  path.Reset();
  path.width = columns_ * moduleWidth_;
  path.height = rows_ * moduleHeight_;
}

void ModuleGrid::AddDark(BarcodePath& path, int32_t column, int32_t row) const {
  path.AddBar({column * moduleWidth_, row * moduleHeight_, moduleWidth_, moduleHeight_});
}

void ModuleGrid::AddDarkRun(BarcodePath& path, int32_t column, int32_t row, int32_t count) const {
  path.AddBarRun({column * moduleWidth_, row * moduleHeight_, moduleWidth_, moduleHeight_}, count);
}

void ModuleGrid::AddModules(BarcodePath& path, const ModuleBits& modules) const {
  path.AddModules(modules, moduleWidth_, moduleHeight_);
}

void ModuleGrid::Finish(BarcodePath& path, const TargetSize* targetSize, const MatrixText& text) const {
  const std::u16string& shown = text.displayText.empty() ? text.value : text.displayText;
  FinishSymbolLayout({}, 0, path, targetSize, shown, text.position, text.alignment, text.offsetX, text.offsetY,
                     text.fontSize, text.font, false);
}

}  // namespace BarcodeLib
