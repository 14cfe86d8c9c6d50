#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "barcode/qr/qr_version_table.h"

namespace BarcodeLib {

constexpr int kQrMaxSize = 177;
constexpr int kQrMaxDataCodewords = 2956;  // version 40-L
constexpr int kQrMaxCodewords = 3706;      // version 40
// Digits of a full version 40-L symbol: no longer byte string fits any symbol, so it is refused before it is split.
constexpr int kQrMaxInputBytes = 7089;

enum QrMode : uint8_t { kQrNumeric = 0, kQrAlphanumeric = 1, kQrByte = 2 };

// Encodes a byte string as a QR Code (model 2) module matrix. Large: create it on the heap.
class QrEncoder {
 public:
  // level 0-3 (L, M, Q, H); version 0 (choose) or 1-40 (the smallest to use); allowLarger lets a requested version
  // grow when the data does not fit it; mask -1 (choose) or 0-7; bytes NUL-terminated. True when a symbol was made:
  // then version, size, mask and matrix hold it.
  bool Encode(int level, int version, bool allowLarger, int mask, const char* bytes);

  bool IsDark(int x, int y) const { return matrix[x][y] != 0; }

  int level = 0;
  int version = 0;
  int size = 0;  // modules per side
  int mask = -1;

  // Segments of the last bit stream built.
  int segmentCount = 0;
  std::array<uint8_t, kQrMaxInputBytes> segmentModes{};
  std::array<int, kQrMaxInputBytes> segmentLengths{};

  int bitCount = 0;  // -1 after an overflow
  std::array<uint8_t, kQrMaxDataCodewords> dataBuffer{};
  int totalCodewords = 0;
  std::array<uint8_t, kQrMaxCodewords> finalCodewords{};

  // matrix[x][y], x the column; 1 dark, 0 light; only size x size in use.
  uint8_t matrix[kQrMaxSize][kQrMaxSize]{};

  // Penalty of the matrix as it stands (during encoding: function and masked data modules).
  int MaskPenalty() const;

 private:
  bool BuildBitStream(const char* bytes, int length, int group);
  void SplitIntoRuns(const char* bytes, int length);
  void MergeNumericAlphanumeric(int group);
  void MergeIntoBytes(int group);
  void RemoveSegment(int index);
  int SegmentBits(int index, int group) const;
  void WriteSegments(const char* bytes, int group);
  int AppendBits(int position, uint32_t value, int n);
  void FinishDataCodewords(int dataCodewords);
  void InterleaveBlocks();

  void BuildMatrix();
  void PlaceFunctionPatterns();
  void PlaceFinderPattern(int left, int top);
  void PlaceAlignmentPattern(int cx, int cy);
  void PlaceVersionInfo();
  void PlaceCodewords();
  void ApplyMask(int maskNumber);
  void PlaceFormatInfo(int maskNumber);
  void SetFunction(int x, int y, bool dark);

  std::array<uint8_t, kQrMaxBlockCodewords> workBlock_{};
};

// Bits a segment takes: mode indicator, count indicator and data.
int QrSegmentBits(int mode, int length, int group);

}  // namespace BarcodeLib
