#pragma once
// An ini file held as its lines, parsed with the rules of the Windows profile functions: names
// compared without regard to case, values trimmed and unquoted, the first matching section and
// key win. Changes touch only the lines they concern; every other byte is written back as read.

#include <string>
#include <string_view>
#include <vector>

namespace kest::profile {

class IniDocument {
 public:
  // UTF-8 with or without a byte-order mark, or UTF-16LE with its mark; written back the same way.
  static IniDocument Parse(std::string_view bytes);
  std::string Serialize() const;

  // Non-empty section names in file order, duplicates included.
  std::vector<std::u16string> SectionNames() const;
  // The trimmed, unquoted value of the first key of that name in the first section of that name.
  bool Find(std::u16string_view section, std::u16string_view key, std::u16string& value) const;

  // Replaces the key's value in place, or adds the key at the end of the section's keys, or adds
  // the section at the end of the file.
  void Set(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  // Both report whether anything was removed.
  bool RemoveKey(std::u16string_view section, std::u16string_view key);
  bool RemoveSection(std::u16string_view section);

 private:
  enum class Encoding { kUtf8, kUtf16Le };
  enum class Kind { kSection, kKey, kOther };
  struct Line {
    std::string raw;     // encoded bytes without the line ending
    std::string ending;  // encoded line ending, empty on an unterminated last line
    Kind kind = Kind::kOther;
    std::u16string name;   // section or key name
    std::u16string value;  // key value, trimmed and unquoted
  };

  std::u16string Decode(std::string_view raw) const;
  std::string Encode(std::u16string_view text) const;
  Line MakeLine(std::u16string_view text) const;
  std::string Newline() const;
  void TerminateLine(size_t index);
  // Index of the first header of that name, or npos; its body runs up to SectionEnd.
  size_t FindSection(std::u16string_view section) const;
  size_t SectionEnd(size_t header) const;
  size_t FindKey(size_t header, std::u16string_view key) const;

  Encoding encoding_ = Encoding::kUtf8;
  std::string bom_;
  std::vector<Line> lines_;
};

}  // namespace kest::profile
