#include "barcode/oned/ean_upc_encoder.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "barcode/oned/pattern_util.h"

namespace BarcodeLib {
namespace {

constexpr std::string_view kGuard = "101";
constexpr std::string_view kCentre = "01010";
constexpr std::string_view kUpcEEnd = "010101";

// Modules of one digit's code.
constexpr size_t kDigitModules = 7;

// The right-hand (R) codes; the left-hand odd codes (L) are R inverted, the even codes (G) R reversed.
constexpr std::string_view kRightCodes[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                         "1001110", "1010000", "1000100", "1001000", "1110100"};

// Parity of the left-hand digits, 'G' or 'L' from left to right.
constexpr const char* kEan13Parity[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                          "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
// UPC-E parity by check digit, number system 0; other number systems exchange G and L.
constexpr const char* kUpcEParity[10] = {"GGGLLL", "GGLGLL", "GGLLGL", "GGLLLG", "GLGGLL",
                                         "GLLGGL", "GLLLGG", "GLGLGL", "GLGLLG", "GLLGLG"};

int DigitValue(char16_t c, EncodeError onlyNumbers) {
  if (!IsDigit(c)) throw onlyNumbers;
  return c - u'0';
}

// Records the position of the digit and appends its code of the set 'L', 'G' or 'R'.
void AppendDigit(std::u16string& out, std::vector<int>& segments, char16_t c, char set,
                 EncodeError onlyNumbers) {
  const std::string_view code = kRightCodes[DigitValue(c, onlyNumbers)];
  segments.push_back(static_cast<int>(out.size()));
  if (set == 'L') {
    AppendInverted(out, code);
  } else if (set == 'G') {
    AppendReversed(out, code);
  } else {
    AppendPattern(out, code);
  }
}

// The left half of the digits from first by parity ('L' throughout when parity is null), the centre
// guard, the right half in R codes; framed by the normal guards.
void AppendGuardedHalves(const std::u16string& text, size_t first, size_t halfLength,
                         const char* parity, std::u16string& out, std::vector<int>& segments,
                         EncodeError onlyNumbers) {
  out.clear();
  out.reserve(2 * kGuard.size() + kCentre.size() + 2 * halfLength * kDigitModules);
  segments.reserve(segments.size() + 2 * halfLength);
  AppendPattern(out, kGuard);
  for (size_t k = 0; k < halfLength; ++k) {
    AppendDigit(out, segments, text[first + k], parity ? parity[k] : 'L', onlyNumbers);
  }
  AppendPattern(out, kCentre);
  for (size_t k = 0; k < halfLength; ++k) {
    AppendDigit(out, segments, text[first + halfLength + k], 'R', onlyNumbers);
  }
  AppendPattern(out, kGuard);
}

}  // namespace

void EANEncoder::CheckDigit(const std::u16string& text, std::u16string& out) {
  out.clear();
  out.push_back(CheckDigitOf(text));
}

char16_t EANEncoder::CheckDigitOf(std::u16string_view text) { return Mod10CheckDigit(text, true); }

bool EANEncoder::CheckDigitHolds(const std::u16string& fullText) {
  if (fullText.empty()) return false;
  try {
    return CheckDigitOf(std::u16string_view(fullText).substr(0, fullText.size() - 1)) == fullText.back();
  } catch (EncodeError) {
    return false;
  }
}

void EANEncoder::CompleteText(std::u16string& text, size_t fullLength, EncodeError badLength, EncodeError badCheck) {
  if (text.size() + 1 == fullLength) {
    AppendCheckDigit(text);
  } else if (text.size() != fullLength) {
    throw badLength;
  } else if (std::all_of(text.begin(), text.end(), IsDigit) && !CheckDigitHolds(text)) {
    throw badCheck;  // a text that is not all digits is refused as such by the encoding
  }
}

void EAN8Encoder::Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                         bool) {
  CompleteText(text, 8, u"[EAN8] Invalid text length.", u"[EAN8] Invalid check digit.");
  AppendGuardedHalves(text, 0, 4, nullptr, out, segments, u"[EAN8] Only numbers suported.");
}

void EAN13Encoder::Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                          bool) {
  constexpr EncodeError kOnlyNumbers = u"[EAN13] Only numbers suported.";
  CompleteText(text, 13, u"[EAN13] Invalid text length .", u"[EAN13] Invalid check digit.");
  const char* parity = kEan13Parity[DigitValue(text[0], kOnlyNumbers)];
  AppendGuardedHalves(text, 1, 6, parity, out, segments, kOnlyNumbers);
}

void UPCAEncoder::CheckDigit(const std::u16string& text, std::u16string& out) {
  EANEncoder::CheckDigit(text, out);
}

void UPCAEncoder::Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                         bool) {
  CompleteText(text, 12, u"[UPCA] Invalid text length .", u"[UPCA] Invalid check digit.");
  AppendGuardedHalves(text, 0, 6, nullptr, out, segments, u"[UPCA] Only numbers suported.");
}

namespace {

// The longest UPC-A form: an eighth UPC-E character carried over.
constexpr size_t kMaxUpcA = 12;

// ExpandToUpcA's work into out, whose length it returns.
size_t ExpandUpcE(std::u16string_view text, char16_t (&out)[kMaxUpcA]) {
  if (text.size() != 7 && text.size() != 8) throw EncodeError{u"[UPCE] Invalid text length."};
  const char16_t* d = text.data() + 1;  // d[0] to d[5] are the body digits d1 to d6
  if (!IsDigit(d[5])) throw EncodeError{u"[UPCE] Invalid char."};
  size_t n = 0;
  const auto put = [&](std::initializer_list<char16_t> cs) {
    for (const char16_t c : cs) out[n++] = c;
  };
  const auto zeros = [&](size_t count) {
    for (size_t i = 0; i < count; ++i) out[n++] = u'0';
  };
  put({text[0]});
  switch (d[5]) {
    case u'0':
    case u'1':
    case u'2':
      put({d[0], d[1], d[5]});
      zeros(4);
      put({d[2], d[3], d[4]});
      break;
    case u'3':
      put({d[0], d[1], d[2]});
      zeros(5);
      put({d[3], d[4]});
      break;
    case u'4':
      put({d[0], d[1], d[2], d[3]});
      zeros(5);
      put({d[4]});
      break;
    default:
      put({d[0], d[1], d[2], d[3], d[4]});
      zeros(4);
      put({d[5]});
      break;
  }
  if (text.size() == 8) out[n++] = text[7];
  return n;
}

}  // namespace

void UPCEEncoder::ExpandToUpcA(const std::u16string& text, std::u16string& out) {
  out.clear();  // also where the text is refused
  char16_t upcA[kMaxUpcA];
  out.assign(upcA, ExpandUpcE(text, upcA));
}

char16_t UPCEEncoder::CheckDigitOf(std::u16string_view text) {
  if (text.size() != 7) throw EncodeError{u"[UPCE] Invalid text length ."};
  char16_t upcA[kMaxUpcA];
  return Mod10CheckDigit({upcA, ExpandUpcE(text, upcA)}, true);
}

void UPCEEncoder::Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                         bool) {
  constexpr EncodeError kOnlyNumbers = u"[UPCE] O padrao suporta apenas numeros.";
  CompleteText(text, 8, u"[UPCE] Invalid text length .", u"[UPCE] Invalid check digit.");
  const bool numberSystemZero = DigitValue(text[0], kOnlyNumbers) == 0;
  const char* parity = kUpcEParity[DigitValue(text[7], kOnlyNumbers)];
  out.clear();
  out.reserve(kGuard.size() + 6 * kDigitModules + kUpcEEnd.size());
  segments.reserve(segments.size() + 6);
  AppendPattern(out, kGuard);
  for (size_t k = 0; k < 6; ++k) {
    const char set = numberSystemZero ? parity[k] : (parity[k] == 'G' ? 'L' : 'G');
    AppendDigit(out, segments, text[1 + k], set, kOnlyNumbers);
  }
  AppendPattern(out, kUpcEEnd);
}

}  // namespace BarcodeLib
