#include "platform/registry/registry_store.h"

#include <optional>
#include <vector>

#include "platform/codepage/codepage.h"
#include "platform/codepage/compare.h"
#include "platform/codepage/percent_escape.h"
#include "platform/fs/file_io.h"
#include "platform/fs/file_modes.h"
#include "platform/fs/program_folder.h"

namespace kest::registry {
namespace {

// File layout: the header line, then one line per value: its type letter ('S' string in UTF-8,
// 'B' binary), its name in UTF-8 and its data, both percent-escaped, separated by spaces.
constexpr std::string_view kHeader = "KestRegistry 1";
constexpr size_t kMaxStoreBytes = 16u << 20;
constexpr char kString = 'S';
constexpr char kBinary = 'B';

struct Value {
  char type = 0;
  std::u16string name;
  std::string data;
};

std::optional<Value> ParseLine(std::string_view line) {
  if (line.size() < 2 || (line[0] != kString && line[0] != kBinary) || line[1] != ' ') return std::nullopt;
  const char type = line[0];
  line.remove_prefix(2);
  const size_t space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const auto name = codepage::PercentUnescape(line.substr(0, space));
  const auto data = codepage::PercentUnescape(line.substr(space + 1));
  if (!name || !data || name->empty()) return std::nullopt;
  return Value{type, codepage::Utf8ToUtf16(*name), *data};
}

// The values of the store; a missing file is an empty store. Lines this version does not know are
// kept as they are, so a rewrite loses nothing.
struct Contents {
  std::vector<Value> values;
  std::vector<std::string> otherLines;

  Value* Find(std::u16string_view name) {
    for (Value& value : values)
      if (codepage::EqualsIgnoringCase(value.name, name)) return &value;
    return nullptr;
  }

  // Replaces the value of that name (keeping its first spelling) or adds it.
  void Put(std::u16string_view name, char type, std::string data) {
    if (Value* value = Find(name)) {
      value->type = type;
      value->data = std::move(data);
    } else {
      values.push_back(Value{type, std::u16string(name), std::move(data)});
    }
  }
};

bool Load(const std::string& path, Contents& contents) {
  std::string bytes;
  switch (fs::ReadWholeFile(path, kMaxStoreBytes, bytes)) {
    case fs::ReadResult::kMissing:
      return true;
    case fs::ReadResult::kError:
      return false;
    case fs::ReadResult::kOk:
      break;
  }
  std::string_view rest = bytes;
  bool first = true;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (first) {
      if (line != kHeader) return false;  // not a store of ours: never overwrite it
      first = false;
      continue;
    }
    if (auto value = ParseLine(line))
      contents.values.push_back(std::move(*value));
    else if (!line.empty())
      contents.otherLines.emplace_back(line);
  }
  return true;
}

bool Save(const std::string& path, const Contents& contents) {
  std::string bytes(kHeader);
  bytes += '\n';
  for (const Value& value : contents.values) {
    bytes += value.type;
    bytes += ' ';
    bytes += codepage::PercentEscape(codepage::Utf16ToUtf8(value.name));
    bytes += ' ';
    bytes += codepage::PercentEscape(value.data);
    bytes += '\n';
  }
  for (const std::string& line : contents.otherLines) bytes += line + '\n';
  // A store that Load would refuse is never written: every value would read as missing.
  if (bytes.size() > kMaxStoreBytes) return false;
  // The service makes the store and the tray program of a desktop user reads it: readable by the
  // file's group (the folder's, when the program folder is set-group-ID), never by everyone.
  return fs::ReplaceKeepingAccess(path, bytes, fs::kGroupReadableFile);
}

bool Read(const std::string& path, std::u16string_view name, char type, std::string& data) {
  Contents contents;
  if (!Load(path, contents)) return false;
  const Value* value = contents.Find(name);
  if (value == nullptr || value->type != type) return false;
  data = value->data;
  return true;
}

// Changes one value under the lock; change(contents) reports whether anything must be written.
bool Update(const std::string& path, const std::function<bool(Contents&)>& change) {
  fs::ExclusiveFileLock lock(path + ".lock");
  if (!lock.locked()) return false;
  fs::RemoveStaleReplacements(path);
  Contents contents;
  if (!Load(path, contents)) return false;
  return !change(contents) || Save(path, contents);
}

bool Write(const std::string& path, std::u16string_view name, char type, std::string data) {
  if (name.empty()) return false;
  return Update(path, [&](Contents& contents) {
    contents.Put(name, type, std::move(data));
    return true;
  });
}

}  // namespace

bool Store::ReadString(std::u16string_view name, std::u16string& value) const {
  std::string utf8;
  if (!Read(path_, name, kString, utf8)) return false;
  value = codepage::Utf8ToUtf16(utf8);
  return true;
}

bool Store::ReadBinary(std::u16string_view name, std::string& bytes) const {
  return Read(path_, name, kBinary, bytes);
}

bool Store::WriteString(std::u16string_view name, std::u16string_view value) {
  return Write(path_, name, kString, codepage::Utf16ToUtf8(value));
}

bool Store::WriteBinary(std::u16string_view name, std::string_view bytes) {
  return Write(path_, name, kBinary, std::string(bytes));
}

bool Store::WriteStringUnless(std::u16string_view name, std::u16string_view value,
                              const std::function<bool(const std::u16string&)>& keep, std::u16string& stored) {
  if (name.empty()) return false;
  const bool written = Update(path_, [&](Contents& contents) {
    const Value* current = contents.Find(name);
    if (keep(current && current->type == kString ? codepage::Utf8ToUtf16(current->data) : std::u16string()))
      return false;
    contents.Put(name, kString, codepage::Utf16ToUtf8(value));
    return true;
  });
  return written && ReadString(name, stored);
}

std::string SystemStorePath() { return fs::ProgramFolder() + "/KestPrintService.reg"; }

}  // namespace kest::registry
