#include "barcode/qr/qr_reed_solomon.h"

#include <array>

namespace BarcodeLib {
namespace {

struct GaloisField {
  std::array<uint8_t, 512> exp{};  // doubled so that exp[log a + log b] needs no reduction
  std::array<int, 256> log{};
};

constexpr GaloisField BuildField() {
  GaloisField field{};
  int value = 1;
  for (int i = 0; i < 255; ++i) {
    field.exp[i] = static_cast<uint8_t>(value);
    field.exp[i + 255] = static_cast<uint8_t>(value);
    field.log[value] = i;
    value <<= 1;
    if (value & 0x100) value ^= 0x11D;
  }
  field.exp[510] = field.exp[0];
  field.exp[511] = field.exp[1];
  return field;
}

constexpr GaloisField kField = BuildField();

// Generator polynomials (x - a^0)(x - a^1)...(x - a^(n-1)) for n = 1 to 30, highest power first without the leading
// 1, in logarithm form.
struct Generators {
  std::array<std::array<uint8_t, kQrMaxBlockEcc>, kQrMaxBlockEcc + 1> logCoefficients{};
};

constexpr Generators BuildGenerators() {
  Generators generators{};
  std::array<int, kQrMaxBlockEcc + 1> poly{};  // poly[0] is the leading coefficient
  poly[0] = 1;
  for (int n = 1; n <= kQrMaxBlockEcc; ++n) {
    // Multiply by (x + a^(n-1)).
    const int root = kField.exp[n - 1];
    for (int i = n; i >= 1; --i) {
      const int product = poly[i - 1] == 0 ? 0 : kField.exp[kField.log[poly[i - 1]] + kField.log[root]];
      poly[i] ^= product;
    }
    for (int i = 1; i <= n; ++i) generators.logCoefficients[n][i - 1] = static_cast<uint8_t>(kField.log[poly[i]]);
  }
  return generators;
}

constexpr Generators kGenerators = BuildGenerators();

}  // namespace

void QrBlockEcc(uint8_t* block, int dataCount, int eccCount) {
  std::array<uint8_t, kQrMaxBlockEcc> remainder{};
  const auto& generator = kGenerators.logCoefficients[eccCount];
  for (int i = 0; i < dataCount; ++i) {
    const uint8_t lead = block[i] ^ remainder[0];
    for (int j = 0; j + 1 < eccCount; ++j) remainder[j] = remainder[j + 1];
    remainder[eccCount - 1] = 0;
    if (lead == 0) continue;
    const int leadLog = kField.log[lead];
    for (int j = 0; j < eccCount; ++j) remainder[j] ^= kField.exp[leadLog + generator[j]];
  }
  for (int j = 0; j < eccCount; ++j) block[dataCount + j] = remainder[j];
}

}  // namespace BarcodeLib
