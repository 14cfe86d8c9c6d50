#pragma once
// Internal to platform/gfx: a line of text whose characters shaping leaves alone, laid out from the
// face's own glyphs and design advances: the glyphs and places the shaping engine gives such a text,
// without shaping it. For text of new data on every label, shaping costs more than drawing.

#include <QRawFont>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/gfx/font_family_impl.h"

namespace kest::gfx {

struct SimpleRun {
  QRawFont raw;                       // the face at the layout size
  std::vector<std::uint32_t> glyphs;  // one a character
  std::vector<double> caret;          // x before each character and after the last, from 0
};

// The run of text (one line, no line feeds) in family's face for style at pixelSize; none when a
// character is one shaping may change (outside the plain Latin, CJK and full-width sets, or one that
// forms a ligature with its neighbour in an installed face: any 'f', a 't' before 'i' or 't') or
// one the face has no glyph for (the shaping engine would take it from another face).
// True when every line of text (between line feeds) holds characters alone that LayOutSimpleRun takes;
// the face may still lack one of them.
bool PlainLines(std::u16string_view text);

std::optional<SimpleRun> LayOutSimpleRun(std::u16string_view text, const FontFamily::Impl& family, int style,
                                         int pixelSize);

}  // namespace kest::gfx
