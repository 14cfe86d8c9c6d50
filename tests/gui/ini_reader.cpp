/*
 * Turns ini bytes into a list of sections and looks things up in that list. ReadIni cuts one line
 * at a time off the front of its view and adds each key to the section opened last. The results
 * are copied strings, so the input bytes need not outlive the call, and a bad line is reported
 * without ending the read.
 */
#include "tests/gui/ini_reader.h"

#include <gtest/gtest.h>

namespace gui_test {

std::vector<IniSection> ReadIni(std::string_view bytes) {
  std::vector<IniSection> sections;
  size_t lineNumber = 0;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';') continue;
    // One character cannot be both brackets, so the line has at least two and size() - 2 cannot
    // wrap; "[]" opens a section with an empty name.
    if (line.front() == '[' && line.back() == ']') {
      sections.push_back({std::string(line.substr(1, line.size() - 2)), {}});
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0 || sections.empty()) {
      ADD_FAILURE() << "line " << lineNumber << " is not ini: " << line;
      continue;
    }
    // The split is at the first equals sign: "a=b=c" gives the key "a" and the value "b=c".
    sections.back().keys.emplace_back(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
  }
  return sections;
}

std::vector<std::string> SectionNames(const std::vector<IniSection>& sections) {
  std::vector<std::string> names;
  for (const IniSection& section : sections) names.push_back(section.name);
  return names;
}

KeyList KeysOf(const std::vector<IniSection>& sections, std::string_view name) {
  const KeyList* found = nullptr;
  for (const IniSection& section : sections) {
    if (section.name != name) continue;
    EXPECT_EQ(found, nullptr) << "section " << name << " appears twice";
    found = &section.keys;
  }
  return found ? *found : KeyList{};
}

}  // namespace gui_test
