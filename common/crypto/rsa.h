#pragma once
// Textbook RSA over BigInt, as the platform login uses it: the key bytes themselves are the message.

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/crypto/big_int.h"

namespace orvane {

class RSA {
 public:
  // Exponents and modulus as hexadecimal texts.
  RSA(std::string_view encryptExponentHex, std::string_view decryptExponentHex, std::string_view modulusHex);
  virtual ~RSA() = default;

  // True when the modulus is usable: above 1 and at most 255 words.
  bool IsValid() const;
  // Big-endian bytes in, the result's bytes (4 x word count) out.
  std::vector<uint8_t> Encrypt(const uint8_t* bytes, size_t length) const;
  std::vector<uint8_t> Decrypt(const uint8_t* bytes, size_t length) const;

  BigInt decryptExponent;
  BigInt encryptExponent;
  BigInt modulus;
};

}  // namespace orvane
