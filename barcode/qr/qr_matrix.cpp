// Module placement: function patterns, codewords, masks and format information.
#include <cstring>

#include "barcode/qr/qr_encoder.h"

namespace BarcodeLib {
namespace {

constexpr uint8_t kFunction = 0x20;
constexpr uint8_t kDarkFunction = 0x10;
constexpr uint8_t kDataBit = 0x02;
constexpr uint8_t kMaskedBit = 0x01;

// Remainder of value << (degree of generator) divided by generator over GF(2), appended to value.
uint32_t BchCode(uint32_t value, uint32_t generator, int generatorDegree) {
  uint32_t remainder = value << generatorDegree;
  for (int bit = 31; bit >= generatorDegree; --bit)
    if (remainder & (1u << bit)) remainder ^= generator << (bit - generatorDegree);
  return (value << generatorDegree) | remainder;
}

template <int kMask>
bool MaskCondition(int row, int column) {
  const int i = row;
  const int j = column;
  if constexpr (kMask == 0) return (i + j) % 2 == 0;
  if constexpr (kMask == 1) return i % 2 == 0;
  if constexpr (kMask == 2) return j % 3 == 0;
  if constexpr (kMask == 3) return (i + j) % 3 == 0;
  if constexpr (kMask == 4) return (i / 2 + j / 3) % 2 == 0;
  if constexpr (kMask == 5) return (i * j) % 2 + (i * j) % 3 == 0;
  if constexpr (kMask == 6) return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
  if constexpr (kMask == 7) return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
}

// The masked bit of every data module: its data bit, flipped where the mask's condition holds.
template <int kMask>
void MaskData(uint8_t (*matrix)[kQrMaxSize], int size) {
  for (int x = 0; x < size; ++x) {
    for (int y = 0; y < size; ++y) {
      uint8_t& module = matrix[x][y];
      if (module & kFunction) continue;
      const bool data = module & kDataBit;
      module = static_cast<uint8_t>((module & ~kMaskedBit) | (data != MaskCondition<kMask>(y, x) ? 1 : 0));
    }
  }
}

}  // namespace

void QrEncoder::SetFunction(int x, int y, bool dark) {
  matrix[x][y] = static_cast<uint8_t>(kFunction | (dark ? kDarkFunction : 0));
}

void QrEncoder::PlaceFinderPattern(int left, int top) {
  for (int dy = -1; dy <= 7; ++dy) {
    for (int dx = -1; dx <= 7; ++dx) {
      const int x = left + dx;
      const int y = top + dy;
      if (x < 0 || y < 0 || x >= size || y >= size) continue;
      const bool inside = dx >= 0 && dx <= 6 && dy >= 0 && dy <= 6;
      const bool ring = dx == 0 || dx == 6 || dy == 0 || dy == 6;
      const bool core = dx >= 2 && dx <= 4 && dy >= 2 && dy <= 4;
      SetFunction(x, y, inside && (ring || core));
    }
  }
}

void QrEncoder::PlaceAlignmentPattern(int cx, int cy) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      SetFunction(cx + dx, cy + dy, dx == -2 || dx == 2 || dy == -2 || dy == 2 || (dx == 0 && dy == 0));
}

void QrEncoder::PlaceVersionInfo() {
  if (version < 7) return;
  const uint32_t bits = BchCode(static_cast<uint32_t>(version), 0x1F25, 12);
  for (int i = 0; i < 18; ++i) {
    const bool dark = (bits >> i) & 1;
    const int a = size - 11 + i % 3;
    const int b = i / 3;
    SetFunction(a, b, dark);
    SetFunction(b, a, dark);
  }
}

void QrEncoder::PlaceFunctionPatterns() {
  PlaceFinderPattern(0, 0);
  PlaceFinderPattern(size - 7, 0);
  PlaceFinderPattern(0, size - 7);
  // Format areas, written later by PlaceFormatInfo.
  for (int i = 0; i <= 8; ++i) {
    SetFunction(8, i, false);
    SetFunction(i, 8, false);
  }
  for (int i = 0; i < 8; ++i) {
    SetFunction(size - 1 - i, 8, false);
    SetFunction(8, size - 1 - i, false);
  }
  PlaceVersionInfo();
  const QrVersionInfo& info = QrVersionTable()[version];
  const int count = info.alignmentCount;
  for (int a = 0; a < count; ++a) {
    const int c = info.alignment[a];
    if (!(matrix[c][6] & kFunction)) PlaceAlignmentPattern(c, 6);
    if (!(matrix[6][c] & kFunction)) PlaceAlignmentPattern(6, c);
    for (int b = 0; b < count; ++b) {
      const int d = info.alignment[b];
      if (!(matrix[c][d] & kFunction)) PlaceAlignmentPattern(c, d);
    }
  }
  for (int i = 8; i <= size - 9; ++i) {
    SetFunction(i, 6, i % 2 == 0);
    SetFunction(6, i, i % 2 == 0);
  }
}

// Codeword bits in two-column strips from the bottom-right corner, up and down in turn.
void QrEncoder::PlaceCodewords() {
  const int totalBits = totalCodewords * 8;
  int bit = 0;
  bool upward = true;
  for (int right = size - 1; right >= 1; right -= 2) {
    if (right == 6) right = 5;
    for (int step = 0; step < size; ++step) {
      const int y = upward ? size - 1 - step : step;
      for (int x = right; x >= right - 1; --x) {
        if (matrix[x][y] & kFunction) continue;
        if (bit < totalBits && ((finalCodewords[bit >> 3] >> (7 - (bit & 7))) & 1)) matrix[x][y] = kDataBit;
        ++bit;
      }
    }
    upward = !upward;
  }
}

void QrEncoder::ApplyMask(int maskNumber) {
  switch (maskNumber) {
    case 0: return MaskData<0>(matrix, size);
    case 1: return MaskData<1>(matrix, size);
    case 2: return MaskData<2>(matrix, size);
    case 3: return MaskData<3>(matrix, size);
    case 4: return MaskData<4>(matrix, size);
    case 5: return MaskData<5>(matrix, size);
    case 6: return MaskData<6>(matrix, size);
    default: return MaskData<7>(matrix, size);
  }
}

void QrEncoder::PlaceFormatInfo(int maskNumber) {
  static constexpr uint32_t kLevelBits[4] = {1, 0, 3, 2};
  const uint32_t bits = BchCode((kLevelBits[level] << 3) | static_cast<uint32_t>(maskNumber), 0x537, 10) ^ 0x5412;
  auto bitAt = [bits](int i) { return ((bits >> i) & 1) != 0; };
  for (int i = 0; i <= 5; ++i) SetFunction(8, i, bitAt(i));
  SetFunction(8, 7, bitAt(6));
  SetFunction(8, 8, bitAt(7));
  SetFunction(7, 8, bitAt(8));
  for (int i = 9; i < 15; ++i) SetFunction(14 - i, 8, bitAt(i));
  for (int i = 0; i < 8; ++i) SetFunction(size - 1 - i, 8, bitAt(i));
  for (int i = 8; i < 15; ++i) SetFunction(8, size - 15 + i, bitAt(i));
  SetFunction(8, size - 8, true);
}

void QrEncoder::BuildMatrix() {
  std::memset(matrix, 0, sizeof(matrix));
  PlaceFunctionPatterns();
  PlaceCodewords();
  if (mask < 0) {
    int bestPenalty = 0;
    for (int candidate = 0; candidate < 8; ++candidate) {
      ApplyMask(candidate);
      PlaceFormatInfo(candidate);
      const int penalty = MaskPenalty();
      if (candidate == 0 || penalty < bestPenalty) {
        bestPenalty = penalty;
        mask = candidate;
      }
    }
  }
  ApplyMask(mask);
  PlaceFormatInfo(mask);
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) matrix[x][y] = (matrix[x][y] & (kDarkFunction | kMaskedBit)) ? 1 : 0;
}

}  // namespace BarcodeLib
