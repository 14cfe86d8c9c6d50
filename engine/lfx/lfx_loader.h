#pragma once
// Loading a template: a checked template becomes the page, the RFID content, the elements and
// the key and flow names.

#include <cstdint>

#include "engine/lfx/loaded_template.h"
#include "label/call/print_outcome.h"

namespace orvane::lfx {

// Loads a template held in memory at loadDpi (below 1: the template's own resolution) into
// `loaded`, emptied by the caller. Status 0 with no message on success; -1 damaged template, -2
// version too old, with `loaded` left as it was. The bytes are not kept.
PrintOutcome LoadTemplate(const uint8_t* data, int32_t length, int32_t loadDpi, LoadedTemplate& loaded);

}  // namespace orvane::lfx
