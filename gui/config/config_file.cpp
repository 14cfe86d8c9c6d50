/*
 * Carries out each key or section operation directly on the file at path_, keeping no contents
 * between calls. Text reads and section names go through CIniFile, which takes a UTF-16 path;
 * integer reads, writes and deletions go through the profile functions with the UTF-8 path.
 */
#include "gui/config/config_file.h"

#include <charconv>

#include "common/ini/ini_file.h"
#include "platform/codepage/codepage.h"
#include "platform/fs/new_file.h"
#include "platform/profile/profile.h"

namespace kest::gui {
namespace {

CIniFile IniFileAt(const std::string& path) { return CIniFile(kest::codepage::Utf8ToUtf16(path).c_str()); }

}  // namespace

bool ConfigFile::Exists() const { return kest::fs::IsNonDirectory(path_); }

int ConfigFile::ReadString(std::u16string_view section, std::u16string_view key, std::u16string& out) const {
  return IniFileAt(path_).ReadString(std::u16string(section), std::u16string(key), out);
}

int ConfigFile::ReadInt(std::u16string_view section, std::u16string_view key, int defaultValue) const {
  return kest::profile::ReadInt(path_, section, key, defaultValue);
}

int ConfigFile::WriteInt(std::u16string_view section, std::u16string_view key, int value) const {
  // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room. It adds
  // no terminator; end marks where the digits stop.
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  // The cast gives both ends the same pointer type, as the range constructor needs.
  return WriteString(section, key, std::u16string(static_cast<const char*>(digits), end));
}

int ConfigFile::WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value) const {
  return kest::profile::WriteString(path_, section, key, value, newFileMode_) ? 1 : 0;
}

int ConfigFile::SectionNames(std::vector<std::u16string>& names) const {
  return IniFileAt(path_).GetSectionNames(names);
}

bool ConfigFile::DeleteSection(std::u16string_view section) const {
  return kest::profile::DeleteSection(path_, section);
}

}  // namespace kest::gui
