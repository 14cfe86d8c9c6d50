#pragma once
// The font block the elements start with: 9 points (318 in 0.01 mm) of a face, unscaled, regular.

#include <string_view>

#include "label/element/font_block.h"

namespace orvane {

FontBlock NinePointFont(std::u16string_view face);

}  // namespace orvane
