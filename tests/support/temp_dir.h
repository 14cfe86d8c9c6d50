#pragma once
// A private folder below the system's temporary folder, removed with everything in it.

#include <string>
#include <string_view>

namespace kest::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }
  // Writes bytes to a file below the folder, creating its folders; returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // The bytes of a file below the folder; empty when missing.
  std::string Read(std::string_view name) const;

 private:
  std::string path_;
};

}  // namespace kest::test
