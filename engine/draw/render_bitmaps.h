#pragma once
// A print call's sheet, or its first record's label, as a bitmap for the caller. Both run in an
// open print call; a failure leaves `out` null.

#include <cstdint>

#include "engine/lfx/loaded_template.h"
#include "label/call/print_outcome.h"
#include "platform/gfx/bitmap.h"

namespace orvane {

// The sheet, 32-bit ARGB on transparent white with transparent set, else 24-bit RGB on white;
// withBackground paints each cell in the page background (backgroundArg passed through).
PrintOutcome RenderSheet(LoadedTemplate& loaded, int32_t mono, int32_t transparent, int32_t withBackground,
                         int32_t backgroundArg, int32_t printDefault, const char* data, int32_t dataLength,
                         kest::gfx::Bitmap& out);

// The first record's label, 24-bit RGB on the page background.
PrintOutcome RenderRecordLabel(LoadedTemplate& loaded, int32_t printDefault, const char* data, int32_t dataLength,
                               kest::gfx::Bitmap& out);

}  // namespace orvane
