#pragma once
// Writes the keys of one section of the shared file, or of an ini file of the GUI's own, one after
// the other. After a write that fails it writes nothing more, so a dialog can tell that its keys
// were not saved.

#include <string>
#include <string_view>

namespace kest::gui {

class SectionWriter {
 public:
  explicit SectionWriter(std::u16string section) : section_(std::move(section)) {}
  // The section of the ini file at privatePath (UTF-8), which a write creates readable by its owner
  // only.
  SectionWriter(std::string privatePath, std::u16string section)
      : privatePath_(std::move(privatePath)), section_(std::move(section)) {}

  SectionWriter& Int(std::u16string_view key, int value);
  SectionWriter& Text(std::u16string_view key, std::u16string_view value);
  bool ok() const { return ok_; }

 private:
  std::string privatePath_;  // empty for the shared file
  std::u16string section_;
  bool ok_ = true;
};

}  // namespace kest::gui
