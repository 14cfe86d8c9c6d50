/*
 * Finds Code 39 values and maps an ASCII character to shift and letter by range tests, where a run
 * of characters maps onto consecutive letters: 'c' gives '+' and 'C'.
 */
#include "barcode/oned/full_ascii.h"

namespace BarcodeLib {
namespace {

FullAsciiPair Shifted(char shift, char first, int offset) {
  return {shift, static_cast<char>(first + offset)};
}

}  // namespace

int Code39CharValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
  // Stopping at the count leaves out the array's terminating null, so a null character yields -1.
  for (int v = 36; v < kCode39CharCount; ++v) {
    if (kCode39Chars[v] == c) return v;
  }
  return -1;
}

FullAsciiPair FullAsciiOf(char c) {
  if (c == 0) return {'%', 'U'};
  if (c <= 26) return Shifted('$', 'A', c - 1);
  if (c <= 31) return Shifted('%', 'A', c - 27);
  if (c == ' ' || c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return {0, c};
  if (c >= '!' && c <= ',') return Shifted('/', 'A', c - '!');
  if (c == '/') return {'/', 'O'};
  if (c == ':') return {'/', 'Z'};
  if (c >= ';' && c <= '?') return Shifted('%', 'F', c - ';');
  if (c == '@') return {'%', 'V'};
  if (c >= '[' && c <= '_') return Shifted('%', 'K', c - '[');
  if (c == '`') return {'%', 'W'};
  if (c >= 'a' && c <= 'z') return Shifted('+', 'A', c - 'a');
  // Only '{' to 127 get this far, giving 'P' to 'T'.
  return Shifted('%', 'P', c - '{');
}

}  // namespace BarcodeLib
