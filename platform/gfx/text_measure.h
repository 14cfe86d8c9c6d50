#pragma once
// Text measurement with the same layout as Path::AddString (rules in string_format.h).

#include <string_view>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/status.h"
#include "platform/gfx/string_format.h"

namespace kest::gfx {

// The rectangle the laid-out lines occupy, side padding included; (layout.x, layout.y, 0, 0) for an
// empty text. linesFilled, when given, receives the number of lines laid out.
// FontFamilyNotFound when the font's family does not exist, InvalidParameter for em <= 0.
Status MeasureString(std::u16string_view text, const Font& font, const RectF& layout, const StringFormat& format,
                     RectF& bounds, int* linesFilled = nullptr);

// One rectangle per measurable character range of format, in order: the bounds of the characters of
// the range as laid out ({0,0,0,0} when none lays out, e.g. a line feed or a range past the end).
Status MeasureCharacterRanges(std::u16string_view text, const Font& font, const RectF& layout,
                              const StringFormat& format, std::vector<RectF>& regions);
// The same for any number of ranges, all on one layout of the text: the rectangles MeasureCharacterRanges
// gives them a format's worth at a time.
Status MeasureRanges(std::u16string_view text, const Font& font, const RectF& layout, const StringFormat& format,
                     const std::vector<CharacterRange>& ranges, std::vector<RectF>& regions);

}  // namespace kest::gfx
