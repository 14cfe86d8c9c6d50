// Text, Numeric and Byte Compaction of one segment into codewords.
#include <array>

#include "barcode/pdf417/pdf417_encoder.h"

namespace BarcodeLib {
namespace {

// Lies far above the sub-mode values 0 to 29, so the packing loop in CompactText can tell it from
// the first half of a pair.
constexpr int kByteShift = 913;
// Sub-mode switches (values within a Text Compaction codeword pair).
constexpr int kPunctuationLatch = 25;  // PL from Mixed
constexpr int kLowerLatch = 27;        // LL from Alpha and Mixed; AS (alpha shift) from Lower
constexpr int kMixedLatch = 28;        // ML from Alpha and Lower; AL (alpha latch) from Mixed
constexpr int kShift = 29;             // PS in Alpha, Lower, Mixed; PAL (alpha latch) in Punctuation

// A character's place in the table is its value. The space is missing here because its value, 26,
// comes after the latch 25; BuildTextClasses sets it by hand.
constexpr char kMixedTable[] = "0123456789&\r\t,:#-.$/+%*=^";  // values 0 to 24
constexpr char kPunctuationTable[] = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";  // values 0 to 28

// Relies on a new Pdf417TextClass holding negative values, which mean that the sub-mode lacks the
// byte. A byte in both tables, such as the comma, gets a value for each.
constexpr std::array<Pdf417TextClass, 256> BuildTextClasses() {
  std::array<Pdf417TextClass, 256> classes{};
  for (int c = 'A'; c <= 'Z'; ++c) classes[c].alpha = c - 'A';
  for (int c = 'a'; c <= 'z'; ++c) classes[c].lower = c - 'a';
  classes[' '].alpha = classes[' '].lower = classes[' '].mixed = 26;
  for (int i = 0; kMixedTable[i] != '\0'; ++i) classes[static_cast<unsigned char>(kMixedTable[i])].mixed = i;
  for (int i = 0; kPunctuationTable[i] != '\0'; ++i)
    classes[static_cast<unsigned char>(kPunctuationTable[i])].punctuation = i;
  return classes;
}

constexpr std::array<Pdf417TextClass, 256> kTextClasses = BuildTextClasses();

enum SubMode { kAlpha, kLower, kMixed, kPunctuation };

int ValueIn(const Pdf417TextClass& c, SubMode mode) {
  switch (mode) {
    case kAlpha: return c.alpha;
    case kLower: return c.lower;
    case kMixed: return c.mixed;
    default: return c.punctuation;
  }
}

bool InNoSubMode(const Pdf417TextClass& c) { return c.alpha < 0 && c.lower < 0 && c.mixed < 0 && c.punctuation < 0; }

}  // namespace

Pdf417TextClass ClassifyTextChar(unsigned char c) { return kTextClasses[c]; }

// Works in two passes: the bytes first become a list of sub-mode values, starting in Alpha, and
// the list is then packed two values to a codeword. "aBc" gives 27 0, 27 1, 2 and a padding 29,
// packed as 810, 811 and 89.
bool Pdf417Encoder::CompactText(const Segment& segment) {
  const unsigned char* data = bytes();
  // Past the segment's end the class is empty, so nextTwoIn fails for the last two bytes and they
  // are shifted rather than latched.
  auto classAt = [&](int k) { return k < segment.end ? kTextClasses[data[k]] : Pdf417TextClass{}; };
  auto nextTwoIn = [&](int k, SubMode mode) {
    return ValueIn(classAt(k + 1), mode) >= 0 && ValueIn(classAt(k + 2), mode) >= 0;
  };

  std::vector<int>& values = textValues_;
  values.clear();
  values.reserve(2 * static_cast<size_t>(segment.end - segment.start) + 2);
  SubMode mode = kAlpha;
  // A byte only Punctuation holds: latch there when the next two stay, else shift for one.
  auto punctuationOnly = [&](int k, const Pdf417TextClass& c, bool viaMixed) {
    // From Alpha, ";<>" latches and gives 28 25 0 1 2, while a lone ";" gives 29 0 and leaves the
    // mode as it was.
    if (nextTwoIn(k, kPunctuation)) {
      if (viaMixed) values.push_back(kMixedLatch);
      values.push_back(kPunctuationLatch);
      mode = kPunctuation;
    } else {
      values.push_back(kShift);
    }
    values.push_back(c.punctuation);
  };
  for (int k = segment.start; k < segment.end; ++k) {
    const Pdf417TextClass c = classAt(k);
    if (ValueIn(c, mode) >= 0) {
      values.push_back(ValueIn(c, mode));
      continue;
    }
    if (InNoSubMode(c)) {
      // The byte shift is a whole codeword and must start a pair, so an odd list is padded first.
      // In Punctuation the padding value is itself the latch to Alpha, so mode has to follow it.
      if (values.size() % 2 != 0) {
        values.push_back(kShift);
        if (mode == kPunctuation) mode = kAlpha;
      }
      values.push_back(kByteShift);
      values.push_back(data[k]);
      continue;
    }
    switch (mode) {
      case kAlpha:
      case kLower:
        if (mode == kLower && c.alpha >= 0) {
          // Latching to Alpha goes through Mixed and costs two values, so it waits for three in a
          // row; otherwise 27 shifts a single capital and the mode stays Lower.
          if (nextTwoIn(k, kAlpha)) {
            values.push_back(kMixedLatch);
            values.push_back(kMixedLatch);
            mode = kAlpha;
          } else {
            values.push_back(kLowerLatch);
          }
          values.push_back(c.alpha);
        } else if (mode == kAlpha && c.lower >= 0) {
          values.push_back(kLowerLatch);
          values.push_back(c.lower);
          mode = kLower;
        } else if (c.mixed >= 0) {
          // Mixed is tried before Punctuation for a byte that both hold. It has no shift, so even
          // a single digit latches.
          values.push_back(kMixedLatch);
          values.push_back(c.mixed);
          mode = kMixed;
        } else {
          punctuationOnly(k, c, /*viaMixed=*/true);
        }
        break;
      case kMixed:
        if (c.lower >= 0) {
          values.push_back(kLowerLatch);
          values.push_back(c.lower);
          mode = kLower;
        } else if (c.alpha >= 0) {
          values.push_back(kMixedLatch);
          values.push_back(c.alpha);
          mode = kAlpha;
        } else {
          punctuationOnly(k, c, /*viaMixed=*/false);
        }
        break;
      case kPunctuation:
        values.push_back(kShift);
        mode = kAlpha;
        // This cannot loop: bytes in no sub-mode were dealt with above, and Alpha handles each of
        // the others.
        --k;  // look at the byte again in Alpha
        break;
    }
  }
  if (values.size() % 2 != 0) values.push_back(kShift);

  // Every pair is one codeword, a byte shift and its byte two.
  size_t needed = values.size() / 2;
  // Byte shifts sit at even places only, so stepping by two never takes a raw byte for one.
  for (size_t i = 0; i < values.size(); i += 2) needed += values[i] == kByteShift ? 1 : 0;
  // Tested before the first write, so a segment that does not fit leaves codewords and
  // codewordCount unchanged.
  if (codewordCount + needed > static_cast<size_t>(kPdf417MaxDataCodewords)) return false;
  for (size_t i = 0; i < values.size(); i += 2) {
    if (values[i] >= 30) {
      codewords[codewordCount++] = values[i];
      codewords[codewordCount++] = values[i + 1];
    } else {
      codewords[codewordCount++] = 30 * values[i] + values[i + 1];
    }
  }
  return true;
}

// Expects digits only, as '0' is subtracted unchecked. A full group of 44 takes 15 codewords and a
// rest of n takes n / 3 + 1: 50 digits need 15 + 3 = 18.
bool Pdf417Encoder::CompactNumeric(const Segment& segment) {
  const int digits = segment.end - segment.start;
  const int needed = digits / 44 * 15 + (digits % 44 != 0 ? digits % 44 / 3 + 1 : 0);
  if (codewordCount + needed > kPdf417MaxDataCodewords) return false;
  for (int start = segment.start; start < segment.end; start += 44) {
    const int count = segment.end - start < 44 ? segment.end - start : 44;
    // Decimal digits of 1 followed by the group, divided by 900 again and again.
    std::array<int, 45> number{};
    // The leading 1 keeps zeros at the front of a group: "0042" becomes 10042, which is 11 * 900 +
    // 142 and gives codewords 11 and 142.
    number[0] = 1;
    for (int i = 0; i < count; ++i) number[i + 1] = bytes()[start + i] - '0';
    const int length = count + 1;
    const int groupCodewords = count / 3 + 1;
    // Each pass is a long division whose remainder is the lowest codeword left, so the group fills
    // from its end. A remainder is at most 899, so value / 900 is at most 9 and number keeps
    // holding single digits.
    for (int out = groupCodewords - 1; out >= 0; --out) {
      int remainder = 0;
      for (int i = 0; i < length; ++i) {
        const int value = remainder * 10 + number[i];
        number[i] = value / 900;
        remainder = value % 900;
      }
      codewords[codewordCount + out] = remainder;
    }
    codewordCount += groupCodewords;
  }
  return true;
}

bool Pdf417Encoder::CompactBytes(const Segment& segment) {
  const int length = segment.end - segment.start;
  // Six bytes take five codewords and each byte left over takes one: 14 bytes need 14 - 2 = 12.
  if (codewordCount + (length - length / 6) > kPdf417MaxDataCodewords) return false;
  const unsigned char* data = bytes() + segment.start;
  int i = 0;
  for (; i + 6 <= length; i += 6) {
    uint64_t value = 0;
    for (int k = 0; k < 6; ++k) value = (value << 8) | data[i + k];
    // Five base 900 digits suffice, as 900^5 is greater than 2^48. Bytes 0 0 0 0 4 0 make 1024,
    // written as 0 0 0 1 124.
    for (int out = 4; out >= 0; --out) {
      codewords[codewordCount + out] = static_cast<int>(value % 900);
      value /= 900;
    }
    codewordCount += 5;
  }
  for (; i < length; ++i) codewords[codewordCount++] = data[i];
  return true;
}

}  // namespace BarcodeLib
