#include "gui/config/app_ini.h"

#include <charconv>

#include "common/ini/ini_file.h"
#include "platform/codepage/codepage.h"
#include "platform/fs/new_file.h"
#include "platform/fs/program_folder.h"
#include "platform/profile/profile.h"

namespace kest::gui {
namespace {

std::string& PathSlot() {
  static std::string path = SharedConfigPathIn(kest::fs::ProgramFolder());
  return path;
}

CIniFile SharedFile() { return CIniFile(kest::codepage::Utf8ToUtf16(AppIniPath()).c_str()); }

}  // namespace

std::string SharedConfigPathIn(const std::string& folder) { return folder + "/KestLanPrintService.ini"; }

const std::string& AppIniPath() { return PathSlot(); }

void SetAppIniPath(std::string path) { PathSlot() = std::move(path); }

bool AppIniExists() { return kest::fs::IsNonDirectory(AppIniPath()); }

int AppIniReadString(std::u16string_view section, std::u16string_view key, std::u16string& out) {
  return SharedFile().ReadString(std::u16string(section), std::u16string(key), out);
}

int AppIniReadInt(std::u16string_view section, std::u16string_view key, int defaultValue) {
  return kest::profile::ReadInt(AppIniPath(), section, key, defaultValue);
}

int AppIniWriteInt(std::u16string_view section, std::u16string_view key, int value) {
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return AppIniWriteString(section, key, std::u16string(digits, const_cast<char*>(end)));
}

int AppIniWriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  return kest::profile::WriteString(AppIniPath(), section, key, value, kSharedFileMode) ? 1 : 0;
}

int AppIniSectionNames(std::vector<std::u16string>& names) { return SharedFile().GetSectionNames(names); }

bool AppIniDeleteSection(std::u16string_view section) { return kest::profile::DeleteSection(AppIniPath(), section); }

}  // namespace kest::gui
