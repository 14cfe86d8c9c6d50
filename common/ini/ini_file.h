#pragma once
// Reader and writer of one ini file: section names, string values and integer values.

#include <string>
#include <vector>

class CIniFile {
 public:
  CIniFile();
  // A null path gives an empty path.
  explicit CIniFile(const char16_t* path);
  virtual ~CIniFile();

  // Empties names and appends every section name in file order, as far as a list of
  // sectionSlots * slotLength + 1 characters holds. Returns the characters read.
  int GetSectionNames(std::vector<std::u16string>& names);
  // The key's value up to its first NUL (empty when missing), at most 259 characters. Returns the
  // characters the profile function copied.
  int ReadString(const std::u16string& section, const std::u16string& key, std::u16string& value);
  // Writes the value as decimal text; non-zero on success.
  int WriteInt(const std::u16string& section, const std::u16string& key, int value);

  std::u16string path;
  int sectionSlots;
  int slotLength;
};
