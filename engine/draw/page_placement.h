#pragma once
// Where a drawn sheet lands on a printer page.

#include <cstdint>

#include "platform/gfx/matrix.h"

namespace orvane {

// Sheet pixels to page pixels: turned clockwise by rotation (90, 180 or 270; any other value is
// upright) so that the turned sheet starts at the page origin, one page pixel a sheet pixel; with
// autoFit scaled by the largest factor that keeps it inside the printable area and centred there.
kest::gfx::Matrix SheetToPage(int32_t sheetWidth, int32_t sheetHeight, int32_t rotation, bool autoFit,
                              int32_t printableWidth, int32_t printableHeight);

}  // namespace orvane
