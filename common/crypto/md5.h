#pragma once
// MD5 message digest (RFC 1321). One context serves one message: Init, Update..., then Final or HexDigest.

#include <cstddef>
#include <cstdint>
#include <string>

class Md5Context {
 public:
  Md5Context() { Init(); }

  void Init();
  void Update(const void* bytes, size_t length);
  // The RFC 1321 compression of one 64-byte block into the chaining values.
  void Transform(const uint8_t block[64]);
  // Pads, appends the bit length and returns the 16-byte digest (kept in the context).
  const uint8_t* Final();
  // Final, then the digest as 32 upper-case hex digits.
  std::string HexDigest();

 private:
  uint32_t state_[4];
  uint32_t bitCount_[2];  // low word first
  uint8_t buffer_[64];
  uint8_t digest_[16];
};

// Upper-case hex MD5 of a byte string.
std::string Md5Hex(const void* bytes, size_t length);
