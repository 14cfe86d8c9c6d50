/*
 * Does signed arithmetic on fixed arrays of 32-bit words, least significant first. Addition and
 * subtraction run over the whole two's complement array, while multiplication and division work on
 * magnitudes and put the sign back afterwards. ModPow builds on both: one long division yields a
 * scaled reciprocal of the modulus, after which each step needs only multiplications and
 * BarrettReduce. Code that writes words directly must call Normalize before the value is used,
 * because comparisons and loops trust wordCount and expect the words above it to be zero in a
 * non-negative value.
 */
#include "common/crypto/big_int.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kWords = BigInt::kWords;

// The trailing parentheses zero the array. Callers rely on it: they set or OR in only the words
// they need.
uint32_t* NewWords() { return new uint32_t[kWords](); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Stops at one word, so zero has a count of 1 and words[count - 1] always exists.
int TrimmedCount(const uint32_t* words, int count) {
  while (count > 1 && words[count - 1] == 0) --count;
  return count;
}

// Unsigned comparison of two non-negative values.
int CompareMagnitudes(const BigInt& a, const BigInt& b) {
  // With trimmed counts the longer number is the larger one, so words need comparing only when the
  // counts match.
  if (a.wordCount != b.wordCount) return a.wordCount < b.wordCount ? -1 : 1;
  for (int i = a.wordCount - 1; i >= 0; --i) {
    if (a.words[i] != b.words[i]) return a.words[i] < b.words[i] ? -1 : 1;
  }
  return 0;
}

// The low `limit` words of a x b for non-negative values.
BigInt MultiplyMagnitudes(const BigInt& a, const BigInt& b, int limit = kWords) {
  BigInt product;
  // Schoolbook multiplication, one row per word of a. Words at or past the limit are never
  // produced, which gives the product modulo 2^(32 x limit).
  for (int i = 0; i < a.wordCount && i < limit; ++i) {
    uint64_t carry = 0;
    const uint64_t ai = a.words[i];
    if (ai == 0) continue;
    int j = 0;
    for (; j < b.wordCount && i + j < limit; ++j) {
      // Cannot overflow: (2^32 - 1)^2 + 2 x (2^32 - 1) is exactly 2^64 - 1.
      const uint64_t t = ai * b.words[j] + product.words[i + j] + carry;
      product.words[i + j] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    for (int k = i + j; carry != 0 && k < limit; ++k) {
      const uint64_t t = uint64_t(product.words[k]) + carry;
      product.words[k] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
  }
  product.Normalize();
  return product;
}

// floor(x / b^n) and x mod b^n, b = 2^32, for a non-negative x.
BigInt ShiftDownWords(const BigInt& x, int n) {
  BigInt out;
  for (int i = n; i < x.wordCount; ++i) out.words[i - n] = x.words[i];
  out.Normalize();
  return out;
}

BigInt LowWords(const BigInt& x, int n) {
  BigInt out;
  for (int i = 0; i < n && i < x.wordCount; ++i) out.words[i] = x.words[i];
  out.Normalize();
  return out;
}

// Yields 32 for a zero word, as the probe bit is shifted out after 32 steps; 1 yields 31.
int CountLeadingZeros(uint32_t word) {
  int n = 0;
  for (uint32_t bit = 0x80000000u; bit != 0 && (word & bit) == 0; bit >>= 1) ++n;
  return n;
}

}  // namespace

BigInt::BigInt(int64_t value) : words(NewWords()) {
  const uint64_t bits = static_cast<uint64_t>(value);
  words[0] = static_cast<uint32_t>(bits);
  words[1] = static_cast<uint32_t>(bits >> 32);
  // Sign extension: without it -1 would read as 2^64 - 1.
  if (value < 0) std::fill(words.get() + 2, words.get() + kWords, 0xFFFFFFFFu);
  Normalize();
}

// Copies the whole array into a new one, so no two values share words and the zeros above
// wordCount come along.
BigInt::BigInt(const BigInt& other) : wordCount(other.wordCount), words(NewWords()) {
  std::memcpy(words.get(), other.words.get(), sizeof(uint32_t) * kWords);
}

BigInt& BigInt::Assign(const BigInt& other) {
  if (this == &other) return *this;
  std::memcpy(words.get(), other.words.get(), sizeof(uint32_t) * kWords);
  wordCount = other.wordCount;
  return *this;
}

// A negative value has its sign bit in the last word, so no word can be trimmed and the count is
// 512.
void BigInt::Normalize() { wordCount = IsNegative() ? kWords : TrimmedCount(words.get(), kWords); }

BigInt BigInt::FromHex(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  BigInt value;
  int digit = 0;
  // Walks from the last character, so digit is the hex position counted from the low end. Skipped
  // characters do not advance it: "1 0F" gives 0x10F.
  for (size_t i = text.size(); i-- > 0;) {
    const int d = HexDigit(text[i]);
    if (d < 0) continue;
    // Past 4,096 digits the remaining, more significant ones are dropped.
    if (digit >= kWords * 8) break;
    value.words[digit / 8] |= uint32_t(d) << (4 * (digit % 8));
    ++digit;
  }
  value.Normalize();
  return negative ? value.Negate() : value;
}

BigInt BigInt::FromBytes(const uint8_t* bytes, size_t length) {
  BigInt value;
  if (bytes == nullptr) return value;
  const size_t used = std::min(length, size_t(kWords) * 4);
  // Reads backwards from the end, so the last byte becomes the lowest: 01 02 03 04 05 gives
  // words[0] = 0x02030405 and words[1] = 1.
  const uint8_t* last = bytes + length;
  for (size_t i = 0; i < used; ++i) {
    const uint8_t b = *(last - 1 - i);
    value.words[i / 4] |= uint32_t(b) << (8 * (i % 4));
  }
  value.Normalize();
  return value;
}

int BigInt::ToBytes(std::vector<uint8_t>& out) const {
  // Output comes in whole words with leading zero bytes kept: zero gives four zero bytes, 0x10000
  // gives 00 01 00 00, and a negative value gives all 2,048 bytes.
  out.resize(size_t(wordCount) * 4);
  size_t k = 0;
  for (int i = wordCount - 1; i >= 0; --i) {
    out[k++] = static_cast<uint8_t>(words[i] >> 24);
    out[k++] = static_cast<uint8_t>(words[i] >> 16);
    out[k++] = static_cast<uint8_t>(words[i] >> 8);
    out[k++] = static_cast<uint8_t>(words[i]);
  }
  return static_cast<int>(out.size());
}

bool BigInt::Greater(const BigInt& other) const {
  // With different signs the non-negative side is greater. With equal signs, two's complement
  // words order correctly as unsigned numbers from the top down.
  if (IsNegative() != other.IsNegative()) return other.IsNegative();
  for (int i = std::max(wordCount, other.wordCount) - 1; i >= 0; --i) {
    if (words[i] != other.words[i]) return words[i] > other.words[i];
  }
  return false;
}

bool BigInt::Less(const BigInt& other) const { return other.Greater(*this); }

bool BigInt::Equals(const BigInt& other) const {
  return wordCount == other.wordCount && std::memcmp(words.get(), other.words.get(), sizeof(uint32_t) * kWords) == 0;
}

BigInt BigInt::Add(const BigInt& other) const {
  BigInt sum;
  uint64_t carry = 0;
  // Runs over all 512 words so that sign words take part: in -1 + 1 the carry passes through every
  // word and falls off the end, leaving 0.
  for (int i = 0; i < kWords; ++i) {
    const uint64_t t = uint64_t(words[i]) + other.words[i] + carry;
    sum.words[i] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  sum.Normalize();
  return sum;
}

BigInt BigInt::Subtract(const BigInt& other) const {
  BigInt difference;
  int64_t borrow = 0;
  for (int i = 0; i < kWords; ++i) {
    const int64_t t = int64_t(words[i]) - int64_t(other.words[i]) - borrow;
    difference.words[i] = static_cast<uint32_t>(t);
    // A negative t means this word borrowed 2^32 from the next; the cast above has already kept t
    // modulo 2^32.
    borrow = t < 0 ? 1 : 0;
  }
  difference.Normalize();
  return difference;
}

BigInt BigInt::Negate() const {
  BigInt result;
  // Inverts the words and adds 1; the starting carry is that 1. For zero it runs out of the top,
  // so zero stays zero.
  uint64_t carry = 1;
  for (int i = 0; i < kWords; ++i) {
    const uint64_t t = uint64_t(~words[i]) + carry;
    result.words[i] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  result.Normalize();
  return result;
}

BigInt BigInt::Multiply(const BigInt& other) const {
  const BigInt product = MultiplyMagnitudes(Magnitude(), other.Magnitude());
  return IsNegative() != other.IsNegative() ? product.Negate() : product;
}

namespace {

void DivideMagnitudes(const BigInt& a, const BigInt& b, BigInt& quotient, BigInt& remainder) {
  // LongDivide reads the divisor's second-highest word, so a one-word divisor must take the other
  // route.
  if (b.wordCount == 1) {
    DivideByWord(a, b.words[0], quotient, remainder);
  } else {
    LongDivide(a, b, quotient, remainder);
  }
}

}  // namespace

// Dividing magnitudes makes the quotient round toward zero: -7 / 2 gives 3 from the magnitudes,
// then -3.
BigInt BigInt::Divide(const BigInt& divisor) const {
  if (divisor.IsZero()) return BigInt();
  BigInt quotient, remainder;
  DivideMagnitudes(Magnitude(), divisor.Magnitude(), quotient, remainder);
  return IsNegative() != divisor.IsNegative() ? quotient.Negate() : quotient;
}

BigInt BigInt::Modulo(const BigInt& divisor) const {
  if (divisor.IsZero()) return BigInt();
  BigInt quotient, remainder;
  DivideMagnitudes(Magnitude(), divisor.Magnitude(), quotient, remainder);
  // Only the dividend's sign counts: -7 mod 2 is -1, and 7 mod -2 is 1.
  return IsNegative() ? remainder.Negate() : remainder;
}

// Binary exponentiation from the lowest exponent bit: square holds base^(2^bit) mod m and is
// multiplied into result where the bit is set. For 3^5 mod 7 (bits 101), result becomes 3, square
// goes 3, 2, 4, and the last bit gives 12 mod 7 = 5.
BigInt BigInt::ModPow(const BigInt& exponent, const BigInt& modulus) const {
  if (exponent.IsNegative()) return BigInt();
  const BigInt m = modulus.Magnitude();
  const int k = m.wordCount;
  // mu needs word 2k and the products 2k words: both must fit the 512 words.
  if (m.IsZero() || 2 * k >= kWords) return BigInt();
  const bool negativeBase = IsNegative();
  // Both factors must stay below m, so that their products stay below 2^(64k), the range
  // BarrettReduce accepts.
  BigInt square = Magnitude().Modulo(m);
  BigInt result = BigInt(1).Modulo(m);  // 0 for a modulus of 1, also when no bit of e is walked

  BigInt power;
  power.words[2 * k] = 1;
  power.Normalize();
  const BigInt mu = power.Divide(m);

  // Position of the highest set bit plus one: 65537 has 15 leading zeros and gives 17. A zero
  // exponent gives 0, and result stays 1 mod m.
  int bits = 0;
  for (int i = exponent.wordCount - 1; i >= 0; --i) {
    if (exponent.words[i] != 0) {
      bits = i * 32 + 32 - CountLeadingZeros(exponent.words[i]);
      break;
    }
  }
  const BigInt one(1);
  for (int bit = 0; bit < bits; ++bit) {
    if ((exponent.words[bit / 32] >> (bit % 32)) & 1u) BarrettReduce(MultiplyMagnitudes(result, square), m, mu, result);
    BarrettReduce(MultiplyMagnitudes(square, square), m, mu, square);
    // Further squares of 1 are 1 and would leave result unchanged. The test comes after this bit
    // has been multiplied in.
    if (square.Equals(one)) break;
  }
  const bool oddExponent = (exponent.words[0] & 1u) != 0;
  // The walk used the base's magnitude; an odd power of a negative base is negative, so (-2)^3 mod
  // 5 gives -3.
  return negativeBase && oddExponent ? result.Negate() : result;
}

// Estimates the quotient x / m by multiplying with mu and dropping words; the estimate is never
// too large and at most two too small, which the closing subtraction loop corrects. With base 10
// in place of 2^32, m = 7 has mu = 100 / 7 = 14; x = 45 gives 45 x 14 = 630, estimate 6, and 45 -
// 42 = 3.
void BarrettReduce(const BigInt& x, const BigInt& m, const BigInt& mu, BigInt& out) {
  const int k = m.wordCount;
  const BigInt q1 = ShiftDownWords(x, k - 1);
  const BigInt q2 = MultiplyMagnitudes(q1, mu);
  const BigInt q3 = ShiftDownWords(q2, k + 1);
  const BigInt r1 = LowWords(x, k + 1);
  const BigInt r2 = MultiplyMagnitudes(q3, m, k + 1);
  BigInt r = r1.Subtract(r2);
  // Both terms were cut to k + 1 words, so their difference can be off by 2^(32(k+1)); adding that
  // back restores the true value.
  if (r.IsNegative()) {
    BigInt wrap;
    wrap.words[k + 1] = 1;
    wrap.Normalize();
    r = r.Add(wrap);
  }
  while (CompareMagnitudes(r, m) >= 0) r = r.Subtract(m);
  out = r;
}

void DivideByWord(const BigInt& dividend, uint32_t divisor, BigInt& quotient, BigInt& remainder) {
  // The outputs are cleared before the dividend is read, so neither may be the same object as an
  // input.
  quotient = BigInt();
  remainder = BigInt();
  if (divisor == 0) return;
  uint64_t rest = 0;
  for (int i = dividend.wordCount - 1; i >= 0; --i) {
    // rest is below the divisor, so the quotient of this step fits in 32 bits.
    const uint64_t current = (rest << 32) | dividend.words[i];
    quotient.words[i] = static_cast<uint32_t>(current / divisor);
    rest = current % divisor;
  }
  quotient.Normalize();
  remainder.words[0] = static_cast<uint32_t>(rest);
  remainder.Normalize();
}

// Long division in base 2^32, Knuth's algorithm D: each pass estimates one quotient word from the
// leading words, corrects it and subtracts that multiple of the divisor. The outputs must be
// separate objects from the inputs, since they are cleared first.
void LongDivide(const BigInt& dividend, const BigInt& divisor, BigInt& quotient, BigInt& remainder) {
  quotient = BigInt();
  remainder = BigInt();
  const int n = divisor.wordCount;
  const int m = dividend.wordCount;
  // Besides answering directly, this ensures m >= n, so the loop below starts at a valid index.
  if (CompareMagnitudes(dividend, divisor) < 0) {
    remainder = dividend;
    return;
  }
  // Normalise so that the divisor's top word has its top bit set.
  const int shift = CountLeadingZeros(divisor.words[n - 1]);
  std::vector<uint32_t> v(divisor.words.get(), divisor.words.get() + n);
  std::vector<uint32_t> u(dividend.words.get(), dividend.words.get() + m);
  // The extra word takes the bits shifted out of the top and serves as u[j + n] in the first pass.
  u.push_back(0);
  ShiftWordsLeft(v.data(), n, n, shift);
  ShiftWordsLeft(u.data(), m, m + 1, shift);

  constexpr uint64_t kBase = uint64_t(1) << 32;
  for (int j = m - n; j >= 0; --j) {
    const uint64_t top = (uint64_t(u[j + n]) << 32) | u[j + n - 1];
    uint64_t qhat = top / v[n - 1];
    uint64_t rhat = top % v[n - 1];
    // Tests the estimate against the divisor's second word, which leaves it at most one too large.
    // Once rhat reaches 2^32 the test can no longer succeed and rhat << 32 would overflow, hence
    // the break.
    while (qhat >= kBase || qhat * v[n - 2] > ((rhat << 32) | u[j + n - 2])) {
      --qhat;
      rhat += v[n - 1];
      if (rhat >= kBase) break;
    }
    // u[j .. j+n] -= qhat * v
    int64_t borrow = 0;
    uint64_t carry = 0;
    for (int i = 0; i < n; ++i) {
      const uint64_t p = qhat * v[i] + carry;
      carry = p >> 32;
      const int64_t t = int64_t(u[i + j]) - borrow - int64_t(p & 0xFFFFFFFFu);
      u[i + j] = static_cast<uint32_t>(t);
      borrow = t < 0 ? 1 : 0;
    }
    const int64_t t = int64_t(u[j + n]) - borrow - int64_t(carry);
    u[j + n] = static_cast<uint32_t>(t);
    if (t < 0) {
      // The estimate was one too large: add the divisor back.
      --qhat;
      uint64_t c = 0;
      for (int i = 0; i < n; ++i) {
        const uint64_t s = uint64_t(u[i + j]) + v[i] + c;
        u[i + j] = static_cast<uint32_t>(s);
        c = s >> 32;
      }
      // The carry out of this word is dropped on purpose: it cancels the borrow that made t
      // negative.
      u[j + n] = static_cast<uint32_t>(uint64_t(u[j + n]) + c);
    }
    quotient.words[j] = static_cast<uint32_t>(qhat);
  }
  quotient.Normalize();
  // What is left in the low n words is the remainder, still scaled by the normalising shift, so it
  // is shifted back.
  const int count = ShiftWordsRight(u.data(), n, shift);
  for (int i = 0; i < count; ++i) remainder.words[i] = u[i];
  remainder.Normalize();
}

int ShiftWordsLeft(uint32_t* words, int count, int capacity, int bits) {
  while (bits > 0) {
    // Steps of 1 to 31 bits keep 32 - step in range as well; shifting a 32-bit word by 32 is
    // undefined.
    const int step = std::min(bits, 31);
    uint32_t carry = 0;
    for (int i = 0; i < count; ++i) {
      const uint32_t w = words[i];
      words[i] = (w << step) | carry;
      carry = w >> (32 - step);
    }
    // {0x80000001} shifted by 1 becomes {2, 1} with capacity 2; with capacity 1 the carried bit is
    // lost.
    if (carry != 0 && count < capacity) words[count++] = carry;
    bits -= step;
  }
  return count;
}

int ShiftWordsRight(uint32_t* words, int count, int bits) {
  while (bits > 0 && count > 0) {
    const int step = std::min(bits, 31);
    uint32_t carry = 0;
    // Goes from the top down, because the bits leaving a word enter the one below it.
    for (int i = count - 1; i >= 0; --i) {
      const uint32_t w = words[i];
      words[i] = (w >> step) | carry;
      carry = w << (32 - step);
    }
    bits -= step;
  }
  // The result is at least 1, even for a count of 0, so the array must hold one readable word.
  return TrimmedCount(words, std::max(count, 1));
}
