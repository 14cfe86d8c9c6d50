#pragma once
// A shared library loaded at run time by file name, and the entry points it exports.

#include <string>

namespace kest::dynlib {

class Library {
 public:
  Library() = default;
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // A bare file name is looked for in the program's folder first, then where the system looks
  // for libraries; a name with a slash is opened as it stands. Closes any library held before.
  bool Open(const std::string& fileName);
  // The address of an exported entry; null when the library does not export it.
  void* Entry(const char* name) const;
  void Close();
  bool IsOpen() const { return handle_ != nullptr; }

 private:
  void* handle_ = nullptr;
};

}  // namespace kest::dynlib
