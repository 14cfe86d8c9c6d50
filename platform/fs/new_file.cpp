/*
 * Creates output files that must not exist yet, and checks paths or narrows their permissions. A
 * NewFile goes from Create through its Write calls to Close; a failed Write or close sticks in
 * failed_ until the next Create, so the last Close reports on the whole output.
 */
#include "platform/fs/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs/write_all.h"

namespace kest::fs {

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsNonDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool MakeOwnerOnly(const std::string& path) {
  // Without O_TRUNC existing content stays. The mode passed to open counts only for a file made
  // here, so fchmod is needed for one that was there before.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat st {};
  const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && fchmod(fd, 0600) == 0;
  return close(fd) == 0 && ok;
}

NewFile::~NewFile() {
  if (fd_ >= 0) close(fd_);
}

NewFile::CreateResult NewFile::Create(const std::string& path) {
  if (fd_ >= 0) Close();
  size_ = 0;
  failed_ = false;
  // O_EXCL makes the test for a free name and the creation one step, so two processes cannot both
  // create the file.
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd_ >= 0) return CreateResult::kCreated;
  return errno == EEXIST ? CreateResult::kExists : CreateResult::kFailed;
}

bool NewFile::Write(std::string_view bytes) {
  if (fd_ < 0 || failed_) return false;
  if (!WriteAllTo(fd_, bytes)) {
    failed_ = true;
    return false;
  }
  size_ += static_cast<int64_t>(bytes.size());
  return true;
}

bool NewFile::Close() {
  if (fd_ < 0) return !failed_;
  if (close(fd_) != 0) failed_ = true;
  fd_ = -1;
  return !failed_;
}

}  // namespace kest::fs
