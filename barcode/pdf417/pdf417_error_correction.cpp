// Reed-Solomon error correction over GF(929).
#include <array>

#include "barcode/pdf417/pdf417_encoder.h"

namespace BarcodeLib {
namespace {

constexpr int kModulus = 929;

// Generators (x - 3)(x - 3^2)...(x - 3^k) for k = 2^(level+1), lowest-order coefficient first without the leading 1;
// level l starts at offset 2^(l+1) - 2.
struct Coefficients {
  std::array<int, 1022> values{};
};

constexpr Coefficients BuildCoefficients() {
  Coefficients result{};
  for (int level = 0; level <= 8; ++level) {
    const int k = 2 << level;
    std::array<int, 513> poly{};  // poly[i] is the coefficient of x^i
    poly[0] = 1;
    int root = 1;
    for (int n = 1; n <= k; ++n) {
      root = root * 3 % kModulus;
      // Multiply by (x - root).
      for (int i = n; i >= 1; --i) poly[i] = (poly[i - 1] + (kModulus - root) * poly[i] % kModulus) % kModulus;
      poly[0] = (kModulus - root) * poly[0] % kModulus;
    }
    for (int i = 0; i < k; ++i) result.values[k - 2 + i] = poly[i];
  }
  return result;
}

constexpr Coefficients kCoefficients = BuildCoefficients();
static_assert(kCoefficients.values[0] == 27 && kCoefficients.values[1] == 917);

}  // namespace

void Pdf417Encoder::ComputeErrorCorrection(int dataCount) {
  const int level = errorLevel >= 0 && errorLevel <= 8 ? errorLevel : 0;
  const int k = 2 << level;
  const int* coefficient = &kCoefficients.values[k - 2];
  std::array<int, 512> e{};
  for (int i = 0; i < dataCount; ++i) {
    const int t = (codewords[i] + e[0]) % kModulus;
    for (int j = 0; j < k; ++j) {
      const int next = j + 1 < k ? e[j + 1] : 0;
      e[j] = (next + kModulus - t * coefficient[k - 1 - j] % kModulus) % kModulus;
    }
  }
  for (int j = 0; j < k; ++j) codewords[dataCount + j] = (kModulus - e[j]) % kModulus;
}

}  // namespace BarcodeLib
