#pragma once
// The sheet of one print call drawn on printer pages, one a copy.

#include <cstdint>

#include "engine/lfx/loaded_template.h"
#include "label/call/print_outcome.h"

namespace orvane {

class PageDevice;

// The sheet on `copies` pages of a started print document, at one device pixel a dot or, with
// autoFit, scaled to the printable area and centred; turned by the page rotation. Runs in an open
// print call; a page the device cannot start is left out (the device keeps its failure).
PrintOutcome DrawSheetPages(LoadedTemplate& loaded, int32_t printDefault, const char* data, int32_t dataLength,
                            PageDevice& device, int32_t autoFit, int32_t mono, int32_t copies);

}  // namespace orvane
