#pragma once
// A strict reader of the ini format, written for the tests from the format alone: "[name]" lines
// open sections, "key=value" lines belong to the section above, blank lines and ";" comments are
// skipped. Names and values are kept byte for byte; any other line fails the test.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gui_test {

using KeyList = std::vector<std::pair<std::string, std::string>>;

struct IniSection {
  std::string name;
  KeyList keys;  // in file order
};

std::vector<IniSection> ReadIni(std::string_view bytes);

std::vector<std::string> SectionNames(const std::vector<IniSection>& sections);
// The keys of the one section of that exact name; an empty list when there is none, a test failure
// when there are several.
KeyList KeysOf(const std::vector<IniSection>& sections, std::string_view name);

}  // namespace gui_test
