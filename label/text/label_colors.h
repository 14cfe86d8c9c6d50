#pragma once
// Text and background colours of a text element as COLORREFs; a negative background is none.

#include <cstdint>

namespace orvane {

class KLabel;

struct LabelColors {
  int32_t text = 0;
  int32_t background = -1;
};

// Monochrome: black text without background, or white text on black with reverse. Colour: the
// element's colours, swapped with reverse (each from its low 24 bits, so a reversed text always
// has a background).
LabelColors LabelColorsFor(const KLabel& label, bool mono);

}  // namespace orvane
