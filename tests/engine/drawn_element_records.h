#pragma once
// Records of the element kinds the printer gets as a picture of their own drawing: paths, word art,
// data and text grids and nutrition panels (lengths in 0.01 mm).

#include <cstdint>
#include <vector>

#include "tests/support/lfx_builder.h"

namespace kest::test {

// Columns Item (left), Lot (centred) and Qty (right) bound to "a", "b" and "c" of each row.
extern const char kGridColumns[];
// Two rows for kGridColumns under the key "rows".
extern const char kGridRows[];

// An L of two bars in the figure's own units 0..100: its turn about the box's centre and about the
// box's corner share no dot.
std::vector<LfxPathPoint> EllFigure();

LfxRecord PathRecord(int32_t x, int32_t y, int32_t w, int32_t h, int32_t rotation, int32_t fill,
                     const std::vector<LfxPathPoint>& points);

// Word art along a layout, glyphs 5 mm high drawn at 60 % of their width, 20 degrees between
// characters.
LfxRecord WordArtRecord(int32_t layout, int32_t x, int32_t y, int32_t w, int32_t h, const char* text);

// A data grid of rows 4 mm high with kGridColumns, bound to "rows".
LfxRecord DataGridRecord(int32_t x, int32_t y, int32_t w, int32_t lineWidth);

// A 2 x 2 text grid bound to "a" of each row of "rows".
LfxRecord TextGridRecord(int32_t x, int32_t y, int32_t w, int32_t h, int32_t lineWidth);

// A nutrition panel of the columns Item and Qty, bound to "rows".
LfxRecord NutritionPanelRecord(int32_t x, int32_t y, int32_t w, int32_t h, int32_t lineWidth);

}  // namespace kest::test
