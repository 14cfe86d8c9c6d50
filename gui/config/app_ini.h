#pragma once
// The configuration file the GUI shares with the print service: "KestLanPrintService.ini" in the
// program folder. The service reads it once when it starts; the GUI's dialogs write it key by key.
// Every helper works on one process-wide path, set at start-up (tests set their own).

#include <string>
#include <string_view>
#include <vector>

#include "common/ini/shared_config_path.h"
#include "gui/config/config_file.h"
#include "platform/fs/file_modes.h"

namespace kest::gui {

// A file a write creates is readable by its owner and group only (the service reads it; port
// sections hold tag keys).
inline constexpr mode_t kSharedFileMode = kest::fs::kGroupReadableFile;

// The path the helpers use, UTF-8; the program folder's file until SetAppIniPath.
const std::string& AppIniPath();
void SetAppIniPath(std::string path);
// The shared file at AppIniPath, as the helpers below read and write it.
ConfigFile SharedConfigFile();

// True when the file exists and is not a folder.
bool AppIniExists();

// The key's text (empty when missing), at most 259 characters; returns the characters read.
int AppIniReadString(std::u16string_view section, std::u16string_view key, std::u16string& out);
// The key's integer as the profile functions read it (leading signed decimal; missing or empty
// gives defaultValue).
int AppIniReadInt(std::u16string_view section, std::u16string_view key, int defaultValue);
// A port-section key, with the default a section without it has.
int AppIniReadInt(std::u16string_view section, port_section::IntKey key);
// Non-zero when the value was written (integers as decimal text).
int AppIniWriteInt(std::u16string_view section, std::u16string_view key, int value);
int AppIniWriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value);
// Empties names and appends every section name in file order (as many as 512 names of 32
// characters hold); returns the characters read.
int AppIniSectionNames(std::vector<std::u16string>& names);
// Removes the section with every key of it; true when none of that name is left.
bool AppIniDeleteSection(std::u16string_view section);

}  // namespace kest::gui
