#pragma once
// The face of a table's or grid's cell texts at a zoom: the print side's cell face (the font block's
// family, style bits and horizontal scale) with the em size and measuring font in device pixels.

#include "label/element/font_block.h"
#include "label/grid/cell_text_layout.h"

namespace orvane {

CellTextFace CellFaceAt(const FontBlock& font, float em);

}  // namespace orvane
