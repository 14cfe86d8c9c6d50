/*
 * Pins the marker image to the top-right corner of an element's box: a 50 by 10 box at x 100 gets
 * it at x 140, 10 wide and 11 high.
 */
#include "designview/element/source_marker.h"

#include <algorithm>

namespace orvane {

void DrawSourceMarker(kest::gfx::Graphics& graphics, const kest::gfx::Bitmap* marker, const kest::gfx::Rect& box) {
  if (marker == nullptr || marker->IsNull()) return;
  const int side = std::min({box.width, box.height, 16});
  graphics.DrawImage(*marker, kest::gfx::RectF{static_cast<float>(box.x + box.width - side), static_cast<float>(box.y),
                                               static_cast<float>(side), static_cast<float>(side + 1)});
}

}  // namespace orvane
