// Penalty score of a masked symbol (ISO/IEC 18004 rules N1 to N4).
#include <cstdlib>

#include "barcode/qr/qr_encoder.h"

namespace BarcodeLib {
namespace {

// 40 for the finder-like sequence at p when it has light space beside it.
int FinderPenalty(const uint8_t* line, int n, int p) {
  auto light = [line, n](int k) { return k < 0 || k >= n || line[k] == 0; };
  if (!light(p - 1) || !light(p + 7)) return 0;
  const bool lightBefore = light(p - 4) && light(p - 3) && light(p - 2);
  const bool lightAfter = light(p + 8) && light(p + 9) && light(p + 10);
  return lightBefore || lightAfter ? 40 : 0;
}

// Runs of five or more (N1) and finder-like 1:1:3:1:1 sequences with light space beside them (N3) along
// one line. Written without branches on the modules, which follow no pattern.
int LinePenalty(const uint8_t* line, int n) {
  // The last seven modules as bits, the newest lowest: 1011101 is the finder-like sequence.
  constexpr unsigned kFinder = 0b1011101;
  int penalty = 0;
  int run = 1;
  unsigned window = line[0];
  for (int i = 1; i < n; ++i) {
    const bool same = line[i] == line[i - 1];
    penalty += (!same && run >= 5) ? run - 2 : 0;
    run = same ? run + 1 : 1;
    window = ((window << 1) | line[i]) & 0x7F;
    if (window == kFinder && i >= 6) penalty += FinderPenalty(line, n, i - 6);
  }
  return penalty + (run >= 5 ? run - 2 : 0);
}

}  // namespace

int QrEncoder::MaskPenalty() const {
  // Dark modules while encoding: a dark function module (0x10) or a set masked data bit (0x01).
  // Kept both ways, so that rows and columns are each one line of consecutive bytes.
  uint8_t dark[kQrMaxSize][kQrMaxSize];
  uint8_t darkColumns[kQrMaxSize][kQrMaxSize];
  int darkCount = 0;
  for (int x = 0; x < size; ++x) {
    for (int y = 0; y < size; ++y) {
      const uint8_t d = (matrix[x][y] & 0x11) ? 1 : 0;
      dark[y][x] = d;
      darkColumns[x][y] = d;
      darkCount += d;
    }
  }
  int penalty = 0;
  for (int i = 0; i < size; ++i) penalty += LinePenalty(dark[i], size) + LinePenalty(darkColumns[i], size);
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
