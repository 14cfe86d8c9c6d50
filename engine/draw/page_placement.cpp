/*
 * Builds the affine matrix from sheet pixels to page pixels. Scale and centring offset are worked
 * out from the extent of the sheet after turning, and the rotation case then adds the shift that
 * brings the turned sheet back from negative coordinates.
 */
#include "engine/draw/page_placement.h"

#include <algorithm>

namespace orvane {

kest::gfx::Matrix SheetToPage(int32_t sheetWidth, int32_t sheetHeight, int32_t rotation, bool autoFit,
                              int32_t printableWidth, int32_t printableHeight) {
  const int32_t turn = rotation % 360;
  const bool sideways = turn == 90 || turn == 270;
  const double width = sheetWidth, height = sheetHeight;
  // The turned sheet's extent before scaling.
  const double turnedWidth = sideways ? height : width;
  const double turnedHeight = sideways ? width : height;
  double s = 1, ox = 0, oy = 0;
  if (autoFit && turnedWidth > 0 && turnedHeight > 0) {
    // An 800 x 400 sheet turned by 90 is 400 x 800; on a 600 x 1000 area s is min(1.5, 1.25) =
    // 1.25, ox is 50 and oy is 0.
    s = std::min(printableWidth / turnedWidth, printableHeight / turnedHeight);
    ox = (printableWidth - turnedWidth * s) / 2;
    oy = (printableHeight - turnedHeight * s) / 2;
  }
  const float f = static_cast<float>(s);
  const float w = static_cast<float>(width * s), h = static_cast<float>(height * s);
  const float x0 = static_cast<float>(ox), y0 = static_cast<float>(oy);
  // Row vectors: x' = x m11 + y m21 + dx, y' = x m12 + y m22 + dy.
  switch (turn) {
    case 90:
      // Turning sends y to -y, so x' would run from -h to 0; adding h moves it to 0..h.
      return kest::gfx::Matrix(0, f, -f, 0, h + x0, y0);
    case 180:
      return kest::gfx::Matrix(-f, 0, 0, -f, w + x0, h + y0);
    case 270:
      return kest::gfx::Matrix(0, -f, f, 0, x0, w + y0);
    default:
      return kest::gfx::Matrix(f, 0, 0, f, x0, y0);
  }
}

}  // namespace orvane
