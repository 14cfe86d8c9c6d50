/*
 * Encrypts data in 8-byte blocks with three DES passes: encrypt with the first key, decrypt with
 * the second, encrypt with the third. A call first expands the 24 key bytes into three subkey
 * schedules, held in a structure the caller supplies, then runs each block through them
 * independently. DesBlock has no direction of its own; the order of the subkeys decides whether it
 * encrypts or decrypts. The S-box and P steps are merged into tables built at compile time, so a
 * round is eight lookups.
 */
#include "common/crypto/triple_des.h"

#include <cstring>

namespace {

// Bit numbers count from 1 at the most significant bit, as FIPS 46-3 numbers them.
constexpr uint8_t kInitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4, 62, 54, 46, 38, 30, 22,
    14, 6,  64, 56, 48, 40, 32, 24, 16, 8,  57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35,
    27, 19, 11, 3,  61, 53, 45, 37, 29, 21, 13, 5,  63, 55, 47, 39, 31, 23, 15, 7};

constexpr uint8_t kPermutationP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                       2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

// The first 28 entries fill C and the last 28 fill D. Multiples of 8 are absent, so the lowest bit
// of each key byte, the parity bit, has no effect.
constexpr uint8_t kPermutedChoice1[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

constexpr uint8_t kPermutedChoice2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                                          26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                                          51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// The rotations add up to 28, a full turn of each half.
constexpr uint8_t kKeyRotations[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// Each box is four rows of 16, indexed as row * 16 + column.
constexpr uint8_t kSBoxes[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,  0, 15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5,  3,  8,  4,  1,  14, 8,  13, 6, 2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2,  4,  9,  1,  7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4,  9,  7, 2,  13, 12, 0,  5,  10, 3,  13, 4,  7,  15, 2,
     8,  14, 12, 0,  1,  10, 6,  9,  11, 5, 0,  14, 7,  11, 10, 4,  13, 1,  5,  8,  12, 6,
     9,  3,  2,  15, 13, 8,  10, 1,  3,  15, 4, 2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,  13, 7,  0,  9,  3,  4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6,  4,  9,  8,  15, 3,  0,  11, 1,  2,  12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7,  4,  15, 14, 3,  11, 5,  2,  12},
    {7,  13, 14, 3, 0,  6,  9,  10, 1,  2, 8,  5,  11, 12, 4,  15, 13, 8,  11, 5,  6,  15,
     0,  3,  4,  7, 2,  12, 1,  10, 14, 9, 10, 6,  9,  0,  12, 11, 7,  13, 15, 1,  3,  14,
     5,  2,  8,  4, 3,  15, 0,  6,  10, 1, 13, 8,  9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4,  1, 7,  10, 11, 6, 8,  5, 3,  15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5,  0, 15, 10, 3,  9, 8,  6, 4,  2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0,  14, 11, 8,  12, 7, 1,  14, 2,  13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6,  8, 0,  13, 3,  4,  14, 7,  5,  11, 10, 15, 4,  2,  7,  12,
     9,  5,  6,  1,  13, 14, 0,  11, 3,  8,  9,  14, 15, 5,  2,  8,  12, 3,  7,  0,  4,  10,
     1,  13, 11, 6,  4,  3,  2,  12, 9,  5, 15, 10, 11, 14, 1,  7,  6,  0,  8,  13},
    {4,  11, 2,  14, 15, 0,  8,  13, 3,  12, 9,  7,  5,  10, 6,  1,  13, 0,  11, 7,  4,  9,
     1,  10, 14, 3,  5,  12, 2,  15, 8,  6,  1,  4,  11, 13, 12, 3,  7,  14, 10, 15, 6,  8,
     0,  5,  9,  2,  6,  11, 13, 8,  1,  4,  10, 7,  9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2,  8,  4, 6,  15, 11, 1,  10, 9,  3,  14, 5,  0,  12, 7,  1,  15, 13, 8,  10, 3,
     7,  4,  12, 5, 6,  11, 0,  14, 9,  2,  7,  11, 4,  1,  9,  12, 14, 2,  0,  6,  10, 13,
     15, 3,  5,  8, 2,  1,  14, 7,  4,  10, 8,  13, 15, 12, 9,  0,  3,  5,  6,  11}};

using SpTables = std::array<std::array<uint32_t, 64>, 8>;

// S-box i over its raw 6-bit input, already passed through P.
constexpr SpTables BuildSpTables() {
  SpTables tables{};
  for (int box = 0; box < 8; ++box) {
    for (int input = 0; input < 64; ++input) {
      // The outer two input bits select the row and the middle four the column. Box 0 with input
      // 011011 reads row 1, column 13, which is 5.
      const int row = ((input >> 4) & 2) | (input & 1);
      const int column = (input >> 1) & 15;
      const uint32_t nibble = kSBoxes[box][row * 16 + column];
      // Box 0 fills the top four bits and box 7 the lowest four, the layout P expects.
      const uint32_t placed = nibble << (28 - 4 * box);
      uint32_t permuted = 0;
      for (int bit = 0; bit < 32; ++bit)
        if (placed & (0x80000000u >> (kPermutationP[bit] - 1))) permuted |= 0x80000000u >> bit;
      tables[box][input] = permuted;
    }
  }
  return tables;
}

constexpr SpTables kSpTables = BuildSpTables();

constexpr std::array<uint8_t, 64> BuildFinalPermutation() {
  std::array<uint8_t, 64> inverse{};
  // Inverts the initial permutation: its first entry, 58, moves bit 58 to place 1, so entry 58
  // here is 1.
  for (int i = 0; i < 64; ++i) inverse[kInitialPermutation[i] - 1] = static_cast<uint8_t>(i + 1);
  return inverse;
}

constexpr std::array<uint8_t, 64> kFinalPermutation = BuildFinalPermutation();

uint64_t Permute64(uint64_t in, const uint8_t* table) {
  uint64_t out = 0;
  // Table entries count from the most significant bit, so bit 58 is reached by shifting right 64 -
  // 58 = 6.
  for (int i = 0; i < 64; ++i) out = out << 1 | ((in >> (64 - table[i])) & 1);
  return out;
}

uint32_t Feistel(uint32_t right, uint32_t key0, uint32_t key1) {
  // E expansion: group i is bits 4i .. 4i+5 of R, bit 0 meaning bit 32.
  const uint64_t wrapped = uint64_t{right & 1} << 33 | uint64_t{right} << 1 | right >> 31;
  uint32_t out = 0;
  for (int group = 0; group < 8; ++group) {
    const uint32_t keyWord = (group & 1) ? key1 : key0;
    // Must match the packing in DesKeySchedule: even groups lie in key0 and odd ones in key1, six
    // bits in each byte from the top down.
    const uint32_t keyBits = (keyWord >> (24 - 8 * (group / 2))) & 63;
    // Neighbouring groups start 4 bits apart but are 6 wide, so each shares two bits with the
    // next; that overlap is the expansion from 32 to 48 bits.
    const uint32_t input = static_cast<uint32_t>(wrapped >> (28 - 4 * group)) & 63;
    // P sends each box's four bits to places no other box uses, so OR combines them without
    // collisions.
    out |= kSpTables[group][input ^ keyBits];
  }
  return out;
}

uint32_t LoadBigEndian(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

void StoreBigEndian(uint32_t value, uint8_t* p) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// The middle pass runs backwards, so three equal keys reduce to a single DES. The input is loaded
// in full before anything is stored, so in and out may be the same block.
void EncryptBlock(const TripleDesSchedule& schedule, const uint8_t in[8], uint8_t out[8]) {
  uint32_t block[2] = {LoadBigEndian(in), LoadBigEndian(in + 4)};
  DesBlock(block, schedule.k1Encrypt);
  DesBlock(block, schedule.k2Decrypt);
  DesBlock(block, schedule.k3Encrypt);
  StoreBigEndian(block[0], out);
  StoreBigEndian(block[1], out + 4);
}

}  // namespace

// Derives 16 subkeys of 48 bits, each kept as two words of four 6-bit groups.
void DesKeySchedule(const uint8_t key[8], DesDirection direction, DesSchedule& schedule) {
  uint64_t keyBits = 0;
  for (int i = 0; i < 8; ++i) keyBits = keyBits << 8 | key[i];
  uint64_t cd = 0;  // 56 bits: C in the upper 28, D in the lower 28
  for (int i = 0; i < 56; ++i) cd = cd << 1 | ((keyBits >> (64 - kPermutedChoice1[i])) & 1);
  uint32_t c = static_cast<uint32_t>(cd >> 28) & 0x0FFFFFFF;
  uint32_t d = static_cast<uint32_t>(cd) & 0x0FFFFFFF;
  for (int round = 0; round < 16; ++round) {
    const unsigned r = kKeyRotations[round];
    // Rotates within 28 bits; the mask removes what the left shift pushes beyond them.
    c = ((c << r) | (c >> (28 - r))) & 0x0FFFFFFF;
    d = ((d << r) | (d >> (28 - r))) & 0x0FFFFFFF;
    const uint64_t joined = uint64_t{c} << 28 | d;
    uint64_t subkey = 0;
    for (int i = 0; i < 48; ++i) subkey = subkey << 1 | ((joined >> (56 - kPermutedChoice2[i])) & 1);
    uint32_t words[2] = {0, 0};
    for (int group = 0; group < 8; ++group) {
      const uint32_t bits = static_cast<uint32_t>(subkey >> (42 - 6 * group)) & 63;
      words[group & 1] |= bits << (24 - 8 * (group / 2));
    }
    // Decryption is the same cipher with the subkeys in reverse, so round 0 goes to slot 15, words
    // 30 and 31.
    const int slot = direction == DesDirection::kEncrypt ? round : 15 - round;
    schedule[2 * slot] = words[0];
    schedule[2 * slot + 1] = words[1];
  }
}

void DesBlock(uint32_t block[2], const DesSchedule& schedule) {
  const uint64_t permuted = Permute64(uint64_t{block[0]} << 32 | block[1], kInitialPermutation);
  uint32_t left = static_cast<uint32_t>(permuted >> 32);
  uint32_t right = static_cast<uint32_t>(permuted);
  for (int round = 0; round < 16; ++round) {
    // Only one half changes per round, mixed by XOR with a function of the other. That makes the
    // round reversible although the S-boxes are not.
    const uint32_t next = left ^ Feistel(right, schedule[2 * round], schedule[2 * round + 1]);
    left = right;
    right = next;
  }
  // The halves go in swapped, undoing the exchange of the last round; without this, reversed
  // subkeys would not decrypt.
  const uint64_t output = Permute64(uint64_t{right} << 32 | left, kFinalPermutation.data());
  block[0] = static_cast<uint32_t>(output >> 32);
  block[1] = static_cast<uint32_t>(output);
}

// out must have room for length rounded up to a multiple of 8, since a partial last block is
// written in full. The schedules are rebuilt on every call.
void TripleDesEncryptBlocks(TripleDesSchedule& schedule, const uint8_t key[24], const uint8_t* data,
                            size_t length, uint8_t* out) {
  DesKeySchedule(key, DesDirection::kEncrypt, schedule.k1Encrypt);
  DesKeySchedule(key + 8, DesDirection::kDecrypt, schedule.k2Decrypt);
  DesKeySchedule(key + 16, DesDirection::kEncrypt, schedule.k3Encrypt);
  size_t offset = 0;
  for (; offset + 8 <= length; offset += 8) EncryptBlock(schedule, data + offset, out + offset);
  // A short tail is filled with zero bytes. A length that is a multiple of 8 gets no extra block,
  // so the output does not tell how long the input was.
  if (offset < length) {
    uint8_t last[8] = {};
    std::memcpy(last, data + offset, length - offset);
    EncryptBlock(schedule, last, out + offset);
  }
}

void TripleDesEncrypt(TripleDesSchedule& schedule, const uint8_t key[24], const uint8_t* data,
                      size_t length, std::vector<uint8_t>& out) {
  // Rounds up to whole blocks: 13 bytes give 16, and 16 stay 16. data must not point into out,
  // which is overwritten here before it is read.
  out.assign((length + 7) / 8 * 8, 0);
  // Empty input gives empty output and leaves the schedule as it was.
  if (length == 0) return;
  TripleDesEncryptBlocks(schedule, key, data, length, out.data());
}
