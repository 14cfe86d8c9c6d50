#pragma once
// Stretching a built symbol to a target size.

#include <cstdint>

#include "barcode/path/barcode_path.h"

namespace BarcodeLib {

struct TargetSize {
  int32_t width = 0;
  int32_t height = 0;
};

// Scales the bars (text is added after fitting and keeps its size) independently in x and y so that
// the nominal size becomes the target exactly; width, height and bounds follow. False, nothing
// changed, when target is null, either of its values is not positive or the path is empty.
bool FitBarcodePath(BarcodePath& path, const TargetSize* target);

}  // namespace BarcodeLib
