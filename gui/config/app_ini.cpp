/*
 * Gives the whole process one path for the shared ini file and sends each read, write and deletion
 * through a ConfigFile built for that call. No ConfigFile is kept here, so a path set with
 * SetAppIniPath applies from the next call on, while a ConfigFile obtained earlier stays on its
 * old path.
 */
#include "gui/config/app_ini.h"

#include "platform/fs/program_folder.h"

namespace kest::gui {
namespace {

// The default path is worked out on the first call, not during static initialisation, even when
// that call comes from SetAppIniPath and replaces it at once.
std::string& PathSlot() {
  static std::string path = SharedConfigPathIn(kest::fs::ProgramFolder());
  return path;
}

}  // namespace

const std::string& AppIniPath() { return PathSlot(); }

void SetAppIniPath(std::string path) { PathSlot() = std::move(path); }

ConfigFile SharedConfigFile() { return ConfigFile(AppIniPath(), kSharedFileMode); }

bool AppIniExists() { return SharedConfigFile().Exists(); }

int AppIniReadString(std::u16string_view section, std::u16string_view key, std::u16string& out) {
  return SharedConfigFile().ReadString(section, key, out);
}

int AppIniReadInt(std::u16string_view section, std::u16string_view key, int defaultValue) {
  return SharedConfigFile().ReadInt(section, key, defaultValue);
}

int AppIniReadInt(std::u16string_view section, port_section::IntKey key) {
  return SharedConfigFile().ReadInt(section, key);
}

int AppIniWriteInt(std::u16string_view section, std::u16string_view key, int value) {
  return SharedConfigFile().WriteInt(section, key, value);
}

int AppIniWriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  return SharedConfigFile().WriteString(section, key, value);
}

int AppIniSectionNames(std::vector<std::u16string>& names) { return SharedConfigFile().SectionNames(names); }

bool AppIniDeleteSection(std::u16string_view section) { return SharedConfigFile().DeleteSection(section); }

}  // namespace kest::gui
