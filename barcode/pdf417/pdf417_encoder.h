#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace BarcodeLib {

// Option bits of Pdf417Encoder::options.
constexpr int kPdf417ColumnsGiven = 0x02;
constexpr int kPdf417RowsGiven = 0x04;
constexpr int kPdf417LevelGiven = 0x10;
constexpr int kPdf417Invert = 0x80;

constexpr int kPdf417MaxTextBytes = 5420;
constexpr int kPdf417MaxDataCodewords = 926;  // length descriptor, latches and data
constexpr int kPdf417MaxCodewords = 928;

constexpr int kPdf417ErrorNone = 0;
constexpr int kPdf417ErrorTooLong = 1;

// The sub-modes of Text Compaction that hold a byte, with its value in each (-1 where absent).
struct Pdf417TextClass {
  int alpha = -1;
  int lower = -1;
  int mixed = -1;
  int punctuation = -1;
};
Pdf417TextClass ClassifyTextChar(unsigned char c);

// A stretch of the text compacted in one mode.
struct Pdf417Segment {
  char type;  // 'N' numeric, 'T' text, 'B' byte
  int start;
  int end;  // exclusive
};

// Encodes a byte string as a PDF417 bit matrix. Fill the inputs, call Encode, read the outputs.
class Pdf417Encoder {
 public:
  // Inputs.
  const char* text = nullptr;
  int textLength = -1;  // below 0: up to the NUL
  int options = 0;
  int errorLevel = 0;  // 0-8, read with kPdf417LevelGiven; the level used afterwards
  int columns = 0;     // 1-30, read with kPdf417ColumnsGiven; the columns used afterwards
  int rows = 0;        // 3-90, read with kPdf417RowsGiven; the rows used afterwards
  float aspectRatio = 0.5f;
  float rowHeight = 3.0f;

  // Outputs.
  int error = kPdf417ErrorNone;
  std::array<int, kPdf417MaxCodewords> codewords{};
  int codewordCount = 0;
  int bitColumns = 0;             // 17 x columns + 69; 0 when nothing was painted
  std::vector<uint8_t> bitMatrix;  // rows of (bitColumns + 7) / 8 bytes, most significant bit first
  int matrixLength = 0;

  // False (and error set) when the data does not fit a symbol; nothing is painted then.
  bool Encode();

  bool BitAt(int row, int column) const {
    return (bitMatrix[row * ((bitColumns + 7) / 8) + column / 8] >> (7 - column % 8)) & 1;
  }

 private:
  using Segment = Pdf417Segment;

  void ClearSegments();
  void SplitSegments();
  void AddStretch(int start, int end);

  bool CompactText(const Segment& segment);
  bool CompactNumeric(const Segment& segment);
  bool CompactBytes(const Segment& segment);
  void ChooseShape(int dataCount);
  void ShrinkToMaximumSize();
  void ComputeErrorCorrection(int dataCount);
  void PaintRows();

  const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(text); }

  std::vector<Segment> segments_;
  std::vector<int> textValues_;
};

}  // namespace BarcodeLib
