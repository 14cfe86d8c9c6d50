/*
 * Turns a byte string into a PDF417 symbol. Encode clears the outputs, fills codewords from index
 * 1 with the latches and data of the segments, and lets ChooseShape derive rows and columns from
 * that count. Padding, error correction and painting follow in that order, because error
 * correction covers the final length descriptor and the padding, and painting reads the finished
 * codewords. The steps communicate through codewords, codewordCount, rows, columns and errorLevel.
 */
#include "barcode/pdf417/pdf417_encoder.h"

#include <cmath>
#include <cstring>

namespace BarcodeLib {
namespace {

constexpr int kLatchText = 900;
constexpr int kLatchByte = 901;
constexpr int kLatchNumeric = 902;
constexpr int kLatchByteSix = 924;
constexpr int kPad = 900;

// Greatest level l with 2^(l+1) error-correction codewords within space; 0 when none fits.
int LargestLevel(int space) {
  for (int level = 8; level >= 0; --level)
    if ((2 << level) <= space) return level;
  return 0;
}

}  // namespace

void Pdf417Encoder::ClearSegments() { segments_.clear(); }

bool Pdf417Encoder::Encode() {
  error = kPdf417ErrorNone;
  bitColumns = 0;
  bitMatrix.clear();
  matrixLength = 0;
  codewordCount = 0;
  if (text == nullptr) textLength = 0;
  // Looks one byte past the limit at most, so a longer string gives 5421 and is refused below.
  if (textLength < 0) textLength = static_cast<int>(strnlen(text, kPdf417MaxTextBytes + 1));
  if (textLength > kPdf417MaxTextBytes) {
    error = kPdf417ErrorTooLong;
    return false;
  }

  ClearSegments();
  SplitSegments();
  codewordCount = 1;  // codeword 0: the length descriptor
  for (size_t i = 0; i < segments_.size() && error == kPdf417ErrorNone; ++i) {
    const Segment& segment = segments_[i];
    bool fits = true;
    switch (segment.type) {
      case 'T':
        // A symbol starts in text mode, so a leading text segment needs no latch.
        if (i > 0) codewords[codewordCount++] = kLatchText;
        fits = CompactText(segment);
        break;
      case 'N':
        codewords[codewordCount++] = kLatchNumeric;
        fits = CompactNumeric(segment);
        break;
      default:
        codewords[codewordCount++] = (segment.end - segment.start) % 6 == 0 ? kLatchByteSix : kLatchByte;
        fits = CompactBytes(segment);
        break;
    }
    if (!fits) error = kPdf417ErrorTooLong;
  }
  ClearSegments();
  if (error != kPdf417ErrorNone) return false;

  const int dataCount = codewordCount;
  codewords[0] = dataCount;
  ChooseShape(dataCount);
  const int size = rows * columns;
  // Rounding up to whole rows can leave room for a higher level. With 20 data codewords and 3 x 10
  // = 30 places, 10 are free: level 2 takes 8, 2 become padding and the length descriptor is 22.
  errorLevel = LargestLevel(size - dataCount);
  const int eccCount = 2 << errorLevel;
  for (int i = dataCount; i < size - eccCount; ++i) codewords[i] = kPad;
  codewords[0] = size - eccCount;
  ComputeErrorCorrection(size - eccCount);
  codewordCount = size;
  PaintRows();
  return true;
}

// Error level and the rows and columns of the symbol; at most 928 codewords.
void Pdf417Encoder::ChooseShape(int dataCount) {
  const int allowed = LargestLevel(kPdf417MaxCodewords - dataCount);
  if (!(options & kPdf417LevelGiven)) errorLevel = dataCount <= 40 ? 2 : dataCount <= 160 ? 3 : dataCount <= 320 ? 4 : 5;
  if (errorLevel < 0) errorLevel = 0;
  if (errorLevel > allowed) errorLevel = allowed;

  if (columns < 1) columns = 1;
  if (columns > 30) columns = 30;
  if (rows < 3) rows = 3;
  if (rows > 90) rows = 90;
  const int total = dataCount + (2 << errorLevel);

  if (!(options & (kPdf417ColumnsGiven | kPdf417RowsGiven))) {
    double ratio = aspectRatio;
    if (!(ratio >= 0.001)) ratio = 0.001;  // also catches NaN
    if (ratio > 1000) ratio = 1000;
    const double b = 73 * ratio - 4;
    // Positive root of 17 * ratio * c^2 + b * c = total * rowHeight, rounded to nearest by the
    // 0.5. With ratio 0.5, rowHeight 3 and total 28, b is 32.5 and the estimate 2.27, so 2
    // columns.
    const double estimate = (std::sqrt(68 * ratio * total * rowHeight + b * b) - b) / (34 * ratio) + 0.5;
    columns = estimate >= 30 ? 30 : estimate < 1 || !(estimate == estimate) ? 1 : static_cast<int>(estimate);
  }
  if (!(options & kPdf417RowsGiven)) {
    rows = (total - 1) / columns + 1;
    if (rows < 3) rows = 3;
    if (rows > 90) {
      rows = 90;
      columns = (total - 1) / 90 + 1;
    }
  } else {
    columns = (total - 1) / rows + 1;
    if (columns > 30) {
      columns = 30;
      rows = (total - 1) / 30 + 1;
    }
  }
  // A total within 928 can still round up past it: 920 codewords in 30 columns need 31 rows, or
  // 930 places.
  if (rows * columns > kPdf417MaxCodewords) ShrinkToMaximumSize();
}

void Pdf417Encoder::ShrinkToMaximumSize() {
  // Both shapes hold exactly 928 codewords, so the total, already limited to that, still fits.
  if (columns <= 21) {
    columns = 16;
    rows = 58;
  } else {
    columns = 29;
    rows = 32;
  }
}

}  // namespace BarcodeLib
