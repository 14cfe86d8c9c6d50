#pragma once
// The registry key of the system as one file: named string and binary values, readable by the
// members of its group, written by its owner. Names are compared without regard to case and are
// only ever data inside the file, never part of a path. Each write replaces the file atomically
// under a lock shared by every process that uses the store.

#include <functional>
#include <string>
#include <string_view>

namespace kest::registry {

class Store {
 public:
  explicit Store(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }

  // False when the value is missing, has the other type, or the store cannot be read.
  bool ReadString(std::u16string_view name, std::u16string& value) const;
  bool ReadBinary(std::u16string_view name, std::string& bytes) const;

  bool WriteString(std::u16string_view name, std::u16string_view value);
  bool WriteBinary(std::u16string_view name, std::string_view bytes);

  // Under the store's lock: keeps the stored string when keep(it) says so (a missing string reads
  // as empty), otherwise writes value. stored receives the string in the store afterwards, as read
  // back from the file. False when the store cannot be read or written.
  bool WriteStringUnless(std::u16string_view name, std::u16string_view value,
                         const std::function<bool(const std::u16string&)>& keep, std::u16string& stored);

 private:
  std::string path_;
};

// The store of the system in the program folder.
std::string SystemStorePath();

}  // namespace kest::registry
