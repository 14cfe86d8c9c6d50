// Penalty score of a masked symbol (ISO/IEC 18004 rules N1 to N4).
#include <cstdlib>

#include "barcode/qr/qr_encoder.h"

namespace BarcodeLib {
namespace {

// Runs of five or more (N1) and finder-like 1:1:3:1:1 sequences with light space beside them (N3) along one line.
int LinePenalty(const uint8_t* line, int n) {
  int penalty = 0;
  int runLength = 1;
  for (int i = 1; i <= n; ++i) {
    if (i < n && line[i] == line[i - 1]) {
      ++runLength;
      continue;
    }
    if (runLength >= 5) penalty += runLength - 2;
    runLength = 1;
  }
  auto light = [line, n](int k) { return k < 0 || k >= n || line[k] == 0; };
  static constexpr uint8_t kFinder[7] = {1, 0, 1, 1, 1, 0, 1};
  for (int p = 0; p + 7 <= n; ++p) {
    bool match = true;
    for (int k = 0; k < 7 && match; ++k) match = line[p + k] == kFinder[k];
    if (!match || !light(p - 1) || !light(p + 7)) continue;
    const bool lightBefore = light(p - 4) && light(p - 3) && light(p - 2);
    const bool lightAfter = light(p + 8) && light(p + 9) && light(p + 10);
    if (lightBefore || lightAfter) penalty += 40;
  }
  return penalty;
}

}  // namespace

int QrEncoder::MaskPenalty() const {
  // Dark modules while encoding: a dark function module (0x10) or a set masked data bit (0x01).
  uint8_t dark[kQrMaxSize][kQrMaxSize];
  int darkCount = 0;
  for (int x = 0; x < size; ++x) {
    for (int y = 0; y < size; ++y) {
      dark[y][x] = (matrix[x][y] & 0x11) ? 1 : 0;
      darkCount += dark[y][x];
    }
  }
  int penalty = 0;
  uint8_t column[kQrMaxSize];
  for (int i = 0; i < size; ++i) {
    penalty += LinePenalty(dark[i], size);
    for (int y = 0; y < size; ++y) column[y] = dark[y][i];
    penalty += LinePenalty(column, size);
  }
  for (int y = 0; y + 1 < size; ++y)
    for (int x = 0; x + 1 < size; ++x) {
      const int sum = dark[y][x] + dark[y][x + 1] + dark[y + 1][x] + dark[y + 1][x + 1];
      if (sum == 0 || sum == 4) penalty += 3;
    }
  const int lightCount = size * size - darkCount;
  const int k = std::abs(50 - 100 * lightCount / (size * size));
  penalty += k / 5 * 10;
  return penalty;
}

}  // namespace BarcodeLib
