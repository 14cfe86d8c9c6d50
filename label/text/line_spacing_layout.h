#pragma once
// Several lines at a line spacing other than the font's own: every character is placed where the
// normal layout puts it, with its distance from the top scaled by the percentage.

#include <cstdint>
#include <string>

#include "label/text/label_layout.h"

namespace orvane {

// text is already broken into lines by the caller; percent > 0 and not 100. Nothing is laid out for
// an unpaired surrogate or a text without a visible character. The background is the box when
// coversBox is set, else the rectangle behind the spaced lines.
LabelLayout LayOutLineSpacing(const std::u16string& text, const LabelFace& face, const LayoutBox& box,
                              int32_t horizontalAlignment, int32_t percent, bool coversBox);

}  // namespace orvane
