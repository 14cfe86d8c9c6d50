#pragma once
// Output files that never replace anything: created exclusively, written in pieces, and folder
// checks and owner-only permissions for the files that hold secrets.

#include <cstdint>
#include <string>
#include <string_view>

namespace kest::fs {

// True when path names an existing directory (symbolic links followed).
bool IsDirectory(const std::string& path);
// True when path names something that exists and is not a directory (symbolic links followed).
bool IsNonDirectory(const std::string& path);

// Makes the file readable and writable by its owner only, creating it empty when it does not
// exist yet. False when it could not.
bool MakeOwnerOnly(const std::string& path);

// A file created for one output: the name must be free (nothing, not even a link, may be there);
// permissions are the usual ones for user files (0666 less the umask).
class NewFile {
 public:
  enum class CreateResult { kCreated, kExists, kFailed };

  NewFile() = default;
  ~NewFile();  // closes without removing
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  CreateResult Create(const std::string& path);
  // Every byte or false; after a failed write the file stays failed.
  bool Write(std::string_view bytes);
  // Bytes written since Create.
  int64_t Size() const { return size_; }
  // False when a write or the close failed.
  bool Close();
  bool IsOpen() const { return fd_ >= 0; }
  bool failed() const { return failed_; }

 private:
  int fd_ = -1;
  int64_t size_ = 0;
  bool failed_ = false;
};

}  // namespace kest::fs
