#pragma once
// Internal to platform/gfx: how Graphics::FillPath chooses the way an outline is filled.

#include "platform/gfx/graphics.h"

namespace kest::gfx {

// Outlines of more points are filled in pieces of at least kOutlinePiecePoints where that is exact.
inline constexpr int kLargeOutlinePoints = 8192;
inline constexpr int kOutlinePiecePoints = 2048;

inline bool Antialiased(SmoothingMode mode) {
  return mode == SmoothingMode::HighQuality || mode == SmoothingMode::AntiAlias;
}

}  // namespace kest::gfx
