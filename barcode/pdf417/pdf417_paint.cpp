// Rows of start pattern, row indicators, codewords and stop pattern as a bit matrix.
#include "barcode/pdf417/pdf417_encoder.h"
#include "barcode/pdf417/pdf417_patterns.h"

namespace BarcodeLib {
namespace {

// Writes the low n bits of pattern, highest first, and advances position. It only sets bits, so
// the row must be zero beforehand.
void PutBits(uint8_t* row, int& position, uint32_t pattern, int n) {
  for (int k = n - 1; k >= 0; --k, ++position)
    if ((pattern >> k) & 1) row[position >> 3] |= static_cast<uint8_t>(0x80 >> (position & 7));
}

}  // namespace

void Pdf417Encoder::PaintRows() {
  // The 69 fixed modules are the start pattern, two indicators and the stop pattern: 17 + 17 + 17
  // + 18.
  bitColumns = 17 * columns + 69;
  const int bytesPerRow = (bitColumns - 1) / 8 + 1;
  matrixLength = bytesPerRow * rows;
  bitMatrix.assign(static_cast<size_t>(matrixLength), 0);
  for (int r = 0; r < rows; ++r) {
    const int cluster = r % 3;
    const int t = r / 3 * 30;
    const int heightPart = t + (rows - 1) / 3;
    const int levelPart = t + 3 * errorLevel + (rows - 1) % 3;
    const int widthPart = t + columns - 1;
    static constexpr int kLeft = 0, kRight = 1;
    // Three successive rows together carry height, level and width on each side. With 14 rows, 2
    // columns and level 2, row 4 has cluster 1 and t = 30, so its left value is 30 + 6 + 1 = 37
    // and its right value 30 + 4 = 34.
    const int indicators[3][2] = {{heightPart, widthPart}, {levelPart, heightPart}, {widthPart, levelPart}};
    const uint32_t* patterns = kPdf417Patterns[cluster];

    uint8_t* row = &bitMatrix[static_cast<size_t>(r) * bytesPerRow];
    int position = 0;
    PutBits(row, position, kPdf417StartPattern, 17);
    PutBits(row, position, patterns[indicators[cluster][kLeft]], 17);
    for (int c = 0; c < columns; ++c) PutBits(row, position, patterns[codewords[r * columns + c]], 17);
    PutBits(row, position, patterns[indicators[cluster][kRight]], 17);
    PutBits(row, position, kPdf417StopPattern, 18);
  }
  // Whole bytes are flipped, so the spare bits after bitColumns become 1 too.
  if (options & kPdf417Invert)
    for (uint8_t& b : bitMatrix) b = static_cast<uint8_t>(~b);
}

}  // namespace BarcodeLib
