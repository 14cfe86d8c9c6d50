#pragma once
// The output element of each element record, built by the constructor of its element code.

#include <cstdint>
#include <memory>

#include "engine/lfx/lfx_frame.h"
#include "label/element/k_element.h"

namespace orvane::lfx {

// The element of a framed record at the output dpi; null for a code that has no element.
std::unique_ptr<KElement> BuildElement(const ElementFrame& frame, int32_t dpi);

}  // namespace orvane::lfx
