#pragma once
// Fixed-capacity signed integers of 512 32-bit words (two's complement, 16,384 bits) with the
// arithmetic that modular exponentiation needs.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class BigInt {
 public:
  static constexpr int kWords = 512;

  BigInt(int64_t value = 0);  // NOLINT: a number converts implicitly
  BigInt(const BigInt& other);
  BigInt& operator=(const BigInt& other) { return Assign(other); }
  ~BigInt() = default;
  BigInt& Assign(const BigInt& other);

  // Hexadecimal digits (either case); a leading '-' negates; every other character is skipped.
  static BigInt FromHex(std::string_view text);
  // Big-endian bytes as a non-negative value; only the last 2,048 bytes count.
  static BigInt FromBytes(const uint8_t* bytes, size_t length);
  // 4 x wordCount bytes, most significant word first, each big-endian; returns the byte count.
  int ToBytes(std::vector<uint8_t>& out) const;

  bool IsNegative() const { return (words[kWords - 1] >> 31) != 0; }
  bool IsZero() const { return wordCount == 1 && words[0] == 0; }
  bool Greater(const BigInt& other) const;
  bool Less(const BigInt& other) const;
  bool Equals(const BigInt& other) const;

  BigInt Add(const BigInt& other) const;       // wraps modulo 2^16384
  BigInt Subtract(const BigInt& other) const;  // wraps modulo 2^16384
  BigInt Multiply(const BigInt& other) const;  // a product past 512 words keeps its low words
  BigInt Divide(const BigInt& divisor) const;  // truncated; 0 for a zero divisor
  BigInt Modulo(const BigInt& divisor) const;  // sign of the dividend; 0 for a zero divisor
  BigInt Negate() const;
  // this^exponent mod |modulus|; 0 for a negative exponent, a zero modulus or one of more than 255 words.
  BigInt ModPow(const BigInt& exponent, const BigInt& modulus) const;

  int wordCount = 1;                  // significant words, at least 1; 512 for a negative value
  std::unique_ptr<uint32_t[]> words;  // least significant first

  // Recomputes wordCount from the words.
  void Normalize();
  BigInt Magnitude() const { return IsNegative() ? Negate() : *this; }
};

// x mod m for 0 <= x < 2^(64k), k = m.wordCount, mu = floor(2^(64k) / m).
void BarrettReduce(const BigInt& x, const BigInt& m, const BigInt& mu, BigInt& out);
// Non-negative dividend by a non-zero one-word divisor.
void DivideByWord(const BigInt& dividend, uint32_t divisor, BigInt& quotient, BigInt& remainder);
// Non-negative dividend by a non-negative divisor of two or more words.
void LongDivide(const BigInt& dividend, const BigInt& divisor, BigInt& quotient, BigInt& remainder);
// Shift a word array in place; the count is the number of used words, the result the new count.
// Left shifts grow into the next word while room is left in capacity.
int ShiftWordsLeft(uint32_t* words, int count, int capacity, int bits);
int ShiftWordsRight(uint32_t* words, int count, int bits);
