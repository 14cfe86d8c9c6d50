#pragma once
// A cell text of the grids laid out in its box by the text mode: single line, wrapped, or shrunk to
// fit, scaled horizontally by the font block's width and moved to the box.

#include <cstdint>
#include <string>

#include "label/element/font_block.h"
#include "platform/gfx/font.h"
#include "platform/gfx/font_family.h"
#include "platform/gfx/path.h"

namespace orvane {

// The face of a grid's font block: the outline family (does not exist for a face that is not
// installed: no text), the measuring font (generic sans-serif then), style bits, em size in dots and
// the horizontal scale.
struct CellTextFace {
  explicit CellTextFace(const FontBlock& font);
  kest::gfx::FontFamily family;
  kest::gfx::Font measuring;
  int style;
  float em;
  float scale;
};

// The box of a cell text in dots.
struct CellTextBox {
  double x = 0, y = 0;
  double width = 0, height = 0;
};

// Text modes: 0 single line, above 0 wrapped, below 0 shrink to fit. alignment: 1 centre, 2 far,
// else near. forSvg measures wrapped text by its outline and keeps a shrunk text that starts left of
// its box. False, with `out` empty, when nothing is to be painted.
bool LayOutCellText(const CellTextFace& face, const std::u16string& text, int32_t mode, int32_t alignment,
                    const CellTextBox& box, bool forSvg, kest::gfx::Path& out);

}  // namespace orvane
