#pragma once
// The paper a whole label sheet needs, in 0.1 mm, as printer settings hold it (16-bit fields).

#include <cstdint>

namespace orvane {

class KPaper;

struct SheetPaper {
  int16_t width = 0;
  int16_t length = 0;
};

// Columns of cells with their gaps and both side margins across, rows with their gaps and the top
// and bottom margins down; across and down trade places for a page turned by 90 or 270 degrees.
SheetPaper SheetPaperOf(const KPaper& paper);

}  // namespace orvane
