/*
 * Converts between UTF-16, UTF-8 and the ANSI code page and splits UTF-16 into characters. The
 * conversions clear their target, settle the length in ResolveLength and pass a view to the
 * codepage functions. Null or empty input leaves the target empty, which the functions returning
 * bool report as false.
 */
#include "common/text/text_convert.h"

#include <cstring>
#include <string_view>

#include "platform/codepage/codepage.h"

namespace {

size_t Utf16Length(const char16_t* text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// Resolves a (text, length) pair; false for a null text or an empty result.
template <typename Char>
bool ResolveLength(const Char* text, int length, size_t& n) {
  // For "abc", a length of -1 gives 3 and a length of 2 gives 2; an empty text gives false.
  if (text == nullptr) return false;
  if (length < 0) {
    // Decided at compile time, because strlen does not accept char16_t text.
    if constexpr (sizeof(Char) == 1)
      n = std::strlen(text);
    else
      n = Utf16Length(text);
  } else {
    n = static_cast<size_t>(length);
  }
  return n > 0;
}

}  // namespace

std::u16string Utf8ToWide(const std::string& utf8) {
  std::u16string target;
  // Passing the size instead of -1 keeps text after an embedded NUL.
  Utf8ToWideN(utf8.data(), static_cast<int>(utf8.size()), target);
  return target;
}

std::u16string Utf8CStrToWide(const char* utf8) {
  std::u16string target;
  Utf8ToWideN(utf8, -1, target);
  return target;
}

std::u16string& AssignUtf8ToWide(const std::string& utf8, std::u16string& target) {
  return Utf8ToWideN(utf8.data(), static_cast<int>(utf8.size()), target);
}

std::u16string& AssignUtf8CStrToWide(const char* utf8, std::u16string& target) {
  return Utf8ToWideN(utf8, -1, target);
}

std::u16string& Utf8ToWideN(const char* utf8, int length, std::u16string& target) {
  target.clear();
  size_t n = 0;
  if (!ResolveLength(utf8, length, n)) return target;
  target = kest::codepage::Utf8ToUtf16(std::string_view(utf8, n));
  return target;
}

bool Utf8ToWideBuffer(const char* utf8, int length, std::vector<char16_t>& out) {
  out.clear();
  size_t n = 0;
  if (!ResolveLength(utf8, length, n)) return false;
  const std::u16string wide = kest::codepage::Utf8ToUtf16(std::string_view(utf8, n));
  // The buffer receives no terminating NUL, so its size is the number of units.
  out.assign(wide.begin(), wide.end());
  return !out.empty();
}

std::string& WideToUtf8(const std::u16string& text, std::string& target) {
  return WideToUtf8N(text.data(), static_cast<int>(text.size()), target);
}

std::string& WideToUtf8N(const char16_t* text, int length, std::string& target) {
  target.clear();
  size_t n = 0;
  if (!ResolveLength(text, length, n)) return target;
  target = kest::codepage::Utf16ToUtf8(std::u16string_view(text, n));
  return target;
}

bool WideToUtf8Buffer(const char16_t* text, int length, std::vector<char>& out) {
  out.clear();
  size_t n = 0;
  if (!ResolveLength(text, length, n)) return false;
  const std::string utf8 = kest::codepage::Utf16ToUtf8(std::u16string_view(text, n));
  out.assign(utf8.begin(), utf8.end());
  return !out.empty();
}

bool WideToAnsiBuffer(const char16_t* text, int length, std::vector<char>& out) {
  out.clear();
  size_t n = 0;
  if (!ResolveLength(text, length, n)) return false;
  std::string ansi;
  if (!kest::codepage::Utf16ToAnsi(std::u16string_view(text, n), ansi)) return false;
  out.assign(ansi.begin(), ansi.end());
  return !out.empty();
}

bool SplitUtf16Chars(std::vector<uint32_t>& chars, const char16_t* text, int length) {
  chars.clear();
  size_t n = 0;
  if (!ResolveLength(text, length, n)) return false;
  // An upper bound, since a surrogate pair takes two units but gives one item.
  chars.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t u = text[i];
    if (u < 0xD800 || u > 0xDFFF) {
      chars.push_back(u);
      continue;
    }
    // A low surrogate without a high one before it, or a high one at the end, fails; chars keeps
    // the items read so far.
    if (u >= 0xDC00 || i + 1 >= n) return false;
    const uint32_t v = text[i + 1];
    if (v < 0xDC00 || v > 0xDFFF) return false;
    // U+1F600 is D83D DE00 and is stored as 0xDE00D83D. Such an item is above 0xFFFF, so it cannot
    // be confused with a single unit.
    chars.push_back((v << 16) | u);
    ++i;
  }
  return true;
}
