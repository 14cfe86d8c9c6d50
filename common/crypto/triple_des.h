#pragma once
// DES and three-key triple DES (EDE) encryption in ECB mode; the parity bit of each key byte is ignored.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// 16 round subkeys; each round's eight 6-bit groups are packed into two words, four bytes each.
using DesSchedule = std::array<uint32_t, 32>;

enum class DesDirection { kEncrypt, kDecrypt };

// For decryption the rounds are stored in reverse order.
void DesKeySchedule(const uint8_t key[8], DesDirection direction, DesSchedule& schedule);

// One 64-bit block as two big-endian words (block[0] holds the first bits), transformed in place.
void DesBlock(uint32_t block[2], const DesSchedule& schedule);

struct TripleDesSchedule {
  DesSchedule k1Encrypt{};
  DesSchedule k2Decrypt{};
  DesSchedule k3Encrypt{};
};

// K1 = key[0..7], K2 = key[8..15], K3 = key[16..23]. Every 8-byte block is enciphered on its own;
// a trailing partial block is filled up with zero bytes. out must hold the length rounded up to 8.
void TripleDesEncryptBlocks(TripleDesSchedule& schedule, const uint8_t key[24], const uint8_t* data,
                            size_t length, uint8_t* out);

// Sizes out to the length rounded up to a multiple of 8, then TripleDesEncryptBlocks.
void TripleDesEncrypt(TripleDesSchedule& schedule, const uint8_t key[24], const uint8_t* data,
                      size_t length, std::vector<uint8_t>& out);
