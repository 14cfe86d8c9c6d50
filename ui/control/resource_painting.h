#pragma once
// The program's bitmap resources on a device context: stretched over a rectangle, or as a nine-grid
// when a centre rectangle (bitmap pixels) is given.

#include "ui/control/ui_types.h"

namespace orvane {

// Nothing for id 0 or a resource that cannot be loaded.
void PaintResourceBitmap(DeviceContext& dc, const RectL& dest, const RectL& nineGridCentre, int id);

}  // namespace orvane
