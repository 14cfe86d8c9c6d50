/*
 * Computes a digest from input that may arrive in pieces of any size. Update counts the bits,
 * collects incomplete blocks in buffer_ and passes each full 64 bytes to Transform, which folds
 * them into state_. Final sends the padding and the length through Update as well, then writes
 * state_ out as bytes. After that the context has absorbed its padding, so Init must run before
 * another message.
 */
#include "common/crypto/md5.h"

#include <cstring>

#include "common/text/text_encode.h"

namespace {

// Per-step left rotations and the sine-derived constants of RFC 1321.
constexpr uint8_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// n must be 1 to 31, as a shift by 32 is undefined; kShift stays within 4 to 23.
uint32_t RotateLeft(uint32_t x, unsigned n) { return (x << n) | (x >> (32 - n)); }

void StoreLittleEndian(uint32_t value, uint8_t* out) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

void Md5Context::Init() {
  state_[0] = 0x67452301;
  state_[1] = 0xefcdab89;
  state_[2] = 0x98badcfe;
  state_[3] = 0x10325476;
  bitCount_[0] = bitCount_[1] = 0;
  std::memset(buffer_, 0, sizeof buffer_);
  std::memset(digest_, 0, sizeof digest_);
}

void Md5Context::Transform(const uint8_t block[64]) {
  uint32_t x[16];
  for (int i = 0; i < 16; ++i)
    x[i] = uint32_t{block[4 * i]} | uint32_t{block[4 * i + 1]} << 8 | uint32_t{block[4 * i + 2]} << 16 |
           uint32_t{block[4 * i + 3]} << 24;
  uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  for (int step = 0; step < 64; ++step) {
    uint32_t f;
    int word;
    switch (step / 16) {
      case 0: f = (b & c) | (~b & d); word = step; break;
      // Each round visits all 16 message words in its own order: steps 16, 17 and 18 read words 1,
      // 6 and 11.
      case 1: f = (b & d) | (c & ~d); word = (5 * step + 1) % 16; break;
      case 2: f = b ^ c ^ d; word = (3 * step + 5) % 16; break;
      default: f = c ^ (b | ~d); word = (7 * step) % 16; break;
    }
    const uint32_t rotated = RotateLeft(a + f + kSine[step] + x[word], kShift[step]);
    // The four variables change roles at every step. b is updated last because c must receive its
    // old value.
    a = d;
    d = c;
    c = b;
    b += rotated;
  }
  // Adding the values from before the block chains the blocks together.
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

void Md5Context::Update(const void* bytes, size_t length) {
  if (bytes == nullptr || length == 0) return;
  const auto* in = static_cast<const uint8_t*>(bytes);
  // Bytes waiting in buffer_, taken from the bit count before it is raised.
  size_t used = (bitCount_[0] >> 3) & 63;
  const uint64_t bits = (uint64_t{bitCount_[1]} << 32 | bitCount_[0]) + uint64_t{length} * 8;
  bitCount_[0] = static_cast<uint32_t>(bits);
  bitCount_[1] = static_cast<uint32_t>(bits >> 32);
  if (used != 0) {
    const size_t take = length < 64 - used ? length : 64 - used;
    std::memcpy(buffer_ + used, in, take);
    in += take;
    length -= take;
    used += take;
    // The block is still incomplete; the bytes wait for the next call.
    if (used < 64) return;
    Transform(buffer_);
  }
  for (; length >= 64; in += 64, length -= 64) Transform(in);
  // buffer_ is empty here, either from the start or because it was just transformed, so the tail
  // goes to its beginning.
  if (length != 0) std::memcpy(buffer_, in, length);
}

const uint8_t* Md5Context::Final() {
  uint8_t lengthBytes[8];
  // The length is saved before padding, because Update counts the padding bytes too.
  StoreLittleEndian(bitCount_[0], lengthBytes);
  StoreLittleEndian(bitCount_[1], lengthBytes + 4);
  const size_t used = (bitCount_[0] >> 3) & 63;
  // Fills up to 56 bytes modulo 64, leaving 8 for the length. At least one byte is needed for the
  // 0x80 marker: 3 used bytes take 53, 55 take 1, and 56 take 64.
  const size_t padding = used < 56 ? 56 - used : 120 - used;
  static constexpr uint8_t kPadding[64] = {0x80};
  Update(kPadding, padding);
  Update(lengthBytes, sizeof lengthBytes);
  for (int i = 0; i < 4; ++i) StoreLittleEndian(state_[i], digest_ + 4 * i);
  return digest_;
}

std::string Md5Context::HexDigest() {
  std::string hex;
  return BytesToHex(Final(), 16, hex);
}

std::string Md5Hex(const void* bytes, size_t length) {
  Md5Context md5;
  // A null pointer or zero length adds nothing, so the result is the digest of the empty message.
  md5.Update(bytes, length);
  return md5.HexDigest();
}
