#pragma once

#include <cstdint>

namespace BarcodeLib {

// Codeword patterns by cluster index (0, 1, 2 for clusters 0, 3, 6) and codeword value.
extern const uint32_t kPdf417Patterns[3][929];

constexpr uint32_t kPdf417StartPattern = 0x1fea8;  // 8 1 1 1 1 1 1 3, 17 modules
constexpr uint32_t kPdf417StopPattern = 0x3fa29;   // 7 1 1 3 1 1 1 2 1, 18 modules

}  // namespace BarcodeLib
