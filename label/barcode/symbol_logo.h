#pragma once
// The logo in the middle of a 2D symbol: a white rounded box of 23 % of the symbol's size with the
// picture drawn into its inner 80 %.

#include <cstdint>
#include <string>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"

namespace orvane {

struct LogoBox {
  float left = 0;  // corner relative to the symbol's origin
  float top = 0;
  float width = 0;   // 0.23 x the symbol's width
  float height = 0;  // 0.23 x the symbol's height
  float radius = 0;  // 0.1 x width
};

// The box centred on a symbol of symbolWidth x symbolHeight dots.
LogoBox LogoBoxOf(int32_t symbolWidth, int32_t symbolHeight);

// The white box with its corner at (left, top) and the logo scaled into (left + r, top + r,
// 0.8 x width, 0.8 x height).
void DrawLogo(kest::gfx::Graphics& graphics, const kest::gfx::Bitmap& logo, const LogoBox& box, float left, float top);

// The box alone as a PNG of width x height pixels (truncated), transparent around the white box:
// false when the box is empty or the picture cannot be made or encoded.
bool EncodeLogoPng(const kest::gfx::Bitmap& logo, const LogoBox& box, std::string& png);

}  // namespace orvane
