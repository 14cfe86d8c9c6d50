/*
 * Raises a byte string, read as one big-endian number, to a power modulo the key's modulus;
 * encryption and decryption differ only in the exponent.
 */
#include "common/crypto/rsa.h"

namespace orvane {
namespace {

std::vector<uint8_t> PowerBytes(const uint8_t* bytes, size_t length, const BigInt& exponent, const BigInt& modulus) {
  std::vector<uint8_t> out;
  BigInt::FromBytes(bytes, length).ModPow(exponent, modulus).ToBytes(out);
  return out;
}

}  // namespace

RSA::RSA(std::string_view encryptExponentHex, std::string_view decryptExponentHex, std::string_view modulusHex)
    : decryptExponent(BigInt::FromHex(decryptExponentHex)),
      encryptExponent(BigInt::FromHex(encryptExponentHex)),
      modulus(BigInt::FromHex(modulusHex)) {}

// Mirrors the limit in ModPow, which returns 0 beyond it: 2 x 255 = 510 passes, 2 x 256 = 512 does
// not.
bool RSA::IsValid() const { return modulus.Greater(BigInt(1)) && 2 * modulus.wordCount < BigInt::kWords; }

std::vector<uint8_t> RSA::Encrypt(const uint8_t* bytes, size_t length) const {
  return PowerBytes(bytes, length, encryptExponent, modulus);
}

std::vector<uint8_t> RSA::Decrypt(const uint8_t* bytes, size_t length) const {
  return PowerBytes(bytes, length, decryptExponent, modulus);
}

}  // namespace orvane
