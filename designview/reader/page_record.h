#pragma once
// The page record of a template (196 bytes after the file header) into the drawing model's paper.

#include <cstddef>
#include <cstdint>

namespace orvane {

class DPaper;

inline constexpr size_t kPageRecordSize = 196;

// Copies the fields the paper keeps: margins, cell size, rows, columns, gaps, dpi and background
// colour (offsets 0-44), corner radius (48), background style (52), rotation (56), the lengths at
// 168 and 172 and the UTF-8 texts at 60 and 110. False, paper untouched, for fewer than 196 bytes.
bool ReadPageRecord(const uint8_t* record, size_t size, DPaper& paper);

}  // namespace orvane
