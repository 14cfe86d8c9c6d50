#pragma once
// State flags of the image and text buttons.

#include <cstdint>

namespace orvane::state {

inline constexpr uint32_t kNormal = 0x00, kHover = 0x02, kPressed = 0x04, kChecked = 0x08, kDisabled = 0x10;

}  // namespace orvane::state
