#pragma once
// The element constructors of the template loader, by element code.

#include <cstdint>
#include <memory>

#include "engine/lfx/lfx_frame.h"
#include "label/element/k_element.h"

namespace orvane::lfx {

// The element of a framed record at dpi, with the texts that follow it read in; null for a code
// without a constructor.
std::unique_ptr<KElement> BuildElement(const ElementFrame& frame, int32_t dpi);

}  // namespace orvane::lfx
