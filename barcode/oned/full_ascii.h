#pragma once
// What Code 39 and Code 93 share: the 43 characters with their values and the full-ASCII
// representation, in which each character 0 to 127 is either itself or a shift character ('$', '%',
// '/' or '+') followed by a letter.

namespace BarcodeLib {

// 0-9, A-Z, then - . space $ / + % as 36 to 42, in value order.
inline constexpr char16_t kCode39Chars[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
inline constexpr int kCode39CharCount = 43;

// The value of c in kCode39Chars, or -1.
int Code39CharValue(char16_t c);

struct FullAsciiPair {
  char shift;   // 0 when the character stands for itself
  char letter;  // the character itself, or the letter after the shift
};

// The caller has checked that c is below 128.
FullAsciiPair FullAsciiOf(char c);

}  // namespace BarcodeLib
