#pragma once
// Writes the keys of one section of a configuration file (the shared file, or an ini file of the
// GUI's own), one after the other. After a write that fails it writes nothing more, so a dialog
// can tell that its keys were not saved.

#include <string>
#include <string_view>

#include "gui/config/config_file.h"

namespace kest::gui {

class SectionWriter {
 public:
  // A section of the shared file.
  explicit SectionWriter(std::u16string section);
  SectionWriter(ConfigFile file, std::u16string section) : file_(std::move(file)), section_(std::move(section)) {}

  SectionWriter& Int(std::u16string_view key, int value);
  SectionWriter& Text(std::u16string_view key, std::u16string_view value);
  bool ok() const { return ok_; }
  const std::u16string& section() const { return section_; }

 private:
  ConfigFile file_;
  std::u16string section_;
  bool ok_ = true;
};

}  // namespace kest::gui
