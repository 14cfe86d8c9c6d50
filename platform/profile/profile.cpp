#include "platform/profile/profile.h"

#include <cstdint>
#include <functional>

#include "platform/fs/file_io.h"
#include "platform/fs/file_modes.h"
#include "platform/profile/ini_document.h"

namespace kest::profile {
namespace {

constexpr size_t kMaxFileBytes = 16u << 20;

bool Load(const std::string& path, IniDocument& doc) {
  std::string bytes;
  const fs::ReadResult result = fs::ReadWholeFile(path, kMaxFileBytes, bytes);
  if (result == fs::ReadResult::kError) return false;
  doc = IniDocument::Parse(bytes);
  return true;
}

bool HasLineBreak(std::u16string_view text) { return text.find_first_of(u"\r\n") != std::u16string_view::npos; }

std::u16string_view TrimLeft(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  return text;
}

// Names that would not read back as written: a key with '=' or starting like a section or a
// comment, a section with ']'.
bool ValidNames(std::u16string_view section, std::u16string_view key) {
  if (section.empty() || HasLineBreak(section) || section.find(u']') != std::u16string_view::npos) return false;
  if (HasLineBreak(key) || key.find(u'=') != std::u16string_view::npos) return false;
  const std::u16string_view lead = TrimLeft(key);
  return !lead.empty() && lead.front() != u'[' && lead.front() != u';';
}

// Runs change on the file's document under the file's lock and writes it back when it changed.
bool Modify(const std::string& path, const std::function<bool(IniDocument&)>& change,
            mode_t newFileMode = fs::kOwnerOnlyFile) {
  if (path.empty()) return false;
  fs::ExclusiveFileLock lock(path + ".lock");
  if (!lock.locked()) return false;
  IniDocument doc;
  if (!Load(path, doc)) return false;
  fs::RemoveStaleReplacements(path);
  if (!change(doc)) return true;
  // A file the readers would refuse is never written: every value would read as missing.
  const std::string bytes = doc.Serialize();
  if (bytes.size() > kMaxFileBytes) return false;
  // Ini files hold secrets (the application secret, kit keys): new ones are the writer's only,
  // unless the writer asks for a mode of its own.
  return fs::ReplaceKeepingAccess(path, bytes, newFileMode);
}

}  // namespace

int ReadString(const std::string& path, std::u16string_view section, std::u16string_view key,
               std::u16string_view defaultValue, size_t bufferChars, std::u16string& out) {
  IniDocument doc;
  if (!Load(path, doc) || !doc.Find(section, key, out)) {
    while (!defaultValue.empty() && defaultValue.back() == u' ') defaultValue.remove_suffix(1);
    out.assign(defaultValue);
  }
  if (out.size() >= bufferChars) out.resize(bufferChars == 0 ? 0 : bufferChars - 1);
  return static_cast<int>(out.size());
}

int ReadInt(const std::string& path, std::u16string_view section, std::u16string_view key, int defaultValue) {
  std::u16string text;
  if (ReadString(path, section, key, u"", SIZE_MAX, text) == 0) return defaultValue;
  size_t at = 0;
  bool negative = false;
  if (text[0] == u'-' || text[0] == u'+') {
    negative = text[0] == u'-';
    ++at;
  }
  uint32_t value = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) value = value * 10u + (text[at] - u'0');
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

int ReadSectionNames(const std::string& path, size_t bufferChars, std::vector<std::u16string>& names) {
  names.clear();
  IniDocument doc;
  if (bufferChars < 2 || !Load(path, doc)) return 0;
  size_t room = bufferChars - 1;  // the list terminator always fits
  size_t used = 0;
  for (std::u16string& name : doc.SectionNames()) {
    if (name.size() + 1 > room) {
      if (room > 1) {
        name.resize(room - 1);
        names.push_back(std::move(name));
      }
      return static_cast<int>(bufferChars - 2);
    }
    used += name.size() + 1;
    room -= name.size() + 1;
    names.push_back(std::move(name));
  }
  return static_cast<int>(used);
}

bool WriteString(const std::string& path, std::u16string_view section, std::u16string_view key,
                 std::u16string_view value, mode_t newFileMode) {
  if (!ValidNames(section, key) || HasLineBreak(value)) return false;
  return Modify(
      path,
      [&](IniDocument& doc) {
        doc.Set(section, key, value);
        return true;
      },
      newFileMode);
}

bool DeleteKey(const std::string& path, std::u16string_view section, std::u16string_view key) {
  return Modify(path, [&](IniDocument& doc) { return doc.RemoveKey(section, key); });
}

bool DeleteSection(const std::string& path, std::u16string_view section) {
  return Modify(path, [&](IniDocument& doc) { return doc.RemoveSection(section); });
}

}  // namespace kest::profile
