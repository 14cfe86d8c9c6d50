#pragma once
// One ini file of the GUI, read and written key by key with the profile functions' semantics
// (section and key names without regard to case, integers as decimal text).

#include <string>
#include <string_view>
#include <vector>

#include "common/ini/port_section_keys.h"
#include "platform/fs/file_modes.h"

namespace kest::gui {

class ConfigFile {
 public:
  // path: UTF-8. newFileMode: the permissions a write gives the file when it creates it.
  ConfigFile(std::string path, mode_t newFileMode) : path_(std::move(path)), newFileMode_(newFileMode) {}

  const std::string& Path() const { return path_; }
  // True when the file exists and is not a folder.
  bool Exists() const;

  // The key's text (empty when missing), at most 259 characters; returns the characters read.
  int ReadString(std::u16string_view section, std::u16string_view key, std::u16string& out) const;
  // The key's integer as the profile functions read it (leading signed decimal; missing or empty
  // gives defaultValue).
  int ReadInt(std::u16string_view section, std::u16string_view key, int defaultValue) const;
  // A port-section key, with the default a section without it has.
  int ReadInt(std::u16string_view section, port_section::IntKey key) const {
    return ReadInt(section, key.name, key.fallback);
  }
  // Non-zero when the value was written.
  int WriteInt(std::u16string_view section, std::u16string_view key, int value) const;
  int WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value) const;
  // Empties names and appends every section name in file order (as many as 512 names of 32
  // characters hold); returns the characters read.
  int SectionNames(std::vector<std::u16string>& names) const;
  // True when no section of that name is left.
  bool DeleteSection(std::u16string_view section) const;

 private:
  std::string path_;
  mode_t newFileMode_;
};

}  // namespace kest::gui
