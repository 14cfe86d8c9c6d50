#pragma once
// The virtual-key codes the toolkit's controls compare against.

#include <cstdint>

namespace kest::window::vk {

inline constexpr uint32_t kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11, kMenu = 0x12,
                          kEscape = 0x1B, kSpace = 0x20, kPrior = 0x21, kNext = 0x22, kEnd = 0x23, kHome = 0x24,
                          kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28, kDelete = 0x2E;

// The shift state a key message carries: the top bit set while Shift is down.
inline constexpr uint16_t kShiftDown = 0x8000;

}  // namespace kest::window::vk
