/*
 * Wraps the profile functions for one ini file. Each call converts the public path to UTF-8
 * afresh, so a changed path takes effect with the next call, and no file content is kept here.
 */
#include "common/ini/ini_file.h"

#include <algorithm>
#include <charconv>

#include "platform/codepage/codepage.h"
#include "platform/profile/profile.h"

namespace {

constexpr size_t kValueBufferChars = 260;

}  // namespace

CIniFile::CIniFile() : sectionSlots(512), slotLength(33) {}

CIniFile::CIniFile(const char16_t* path) : path(path ? path : u""), sectionSlots(512), slotLength(33) {}

CIniFile::~CIniFile() = default;

int CIniFile::GetSectionNames(std::vector<std::u16string>& names) {
  // With the constructors' values this is 512 * 33 + 1 = 16897 characters; widening first keeps
  // the product out of int arithmetic.
  const size_t bufferChars = static_cast<size_t>(sectionSlots) * static_cast<size_t>(slotLength) + 1;
  std::vector<std::u16string> read;
  const int copied = kest::profile::ReadSectionNames(kest::codepage::Utf16ToUtf8(path), bufferChars, read);
  names.clear();
  for (std::u16string& name : read) {
    // The list ends at the first empty name, yet the returned count remains what the profile
    // function reported.
    if (name.empty()) break;
    names.push_back(std::move(name));
  }
  return copied;
}

int CIniFile::ReadString(const std::u16string& section, const std::u16string& key, std::u16string& value) {
  const int copied =
      kest::profile::ReadString(kest::codepage::Utf16ToUtf8(path), section, key, u"", kValueBufferChars, value);
  value.resize(std::min(value.find(u'\0'), value.size()));  // the text ends at its NUL
  return copied;
}

int CIniFile::WriteInt(const std::u16string& section, const std::u16string& key, int value) {
  // The longest int, -2147483648, takes 11 characters; to_chars writes no terminator, so end marks
  // the length.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const std::u16string text(digits, end);
  return kest::profile::WriteString(kest::codepage::Utf16ToUtf8(path), section, key, text) ? 1 : 0;
}
