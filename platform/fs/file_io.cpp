#include "platform/fs/file_io.h"

#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/write_all.h"

namespace kest::fs {
namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name of a temporary file for path: "." + name + "." + six characters of mkostemp.
constexpr size_t kTemporarySuffix = 6;
std::string TemporaryPrefix(const std::string& name) { return "." + name + "."; }

}  // namespace

ReadResult ReadWholeFile(const std::string& path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::kMissing : ReadResult::kError;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > maxBytes) {
    close(fd);
    return ReadResult::kError;
  }
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[8192];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      bytes.clear();
      return ReadResult::kError;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {  // grew while being read
      close(fd);
      bytes.clear();
      return ReadResult::kError;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return ReadResult::kOk;
}

namespace {

// Gives the file the owner and group of the file it replaces, as far as this process may: root
// gives both, an owner the group when it is a member of it. False when not even the group.
bool TakeOwnership(int fd, const struct stat& replaced) {
  return fchown(fd, replaced.st_uid, replaced.st_gid) == 0 ||
         fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) == 0;
}

bool Replace(const std::string& path, std::string_view bytes, mode_t mode, const struct stat* replaced) {
  const std::string name = NameOf(path);
  if (name.empty()) return false;
  std::string temp = FolderOf(path) + "/" + TemporaryPrefix(name) + std::string(kTemporarySuffix, 'X');
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // A replacement that cannot take them keeps the writer's own owner and group.
  if (replaced != nullptr) static_cast<void>(TakeOwnership(fd, *replaced));
  const bool written = fchmod(fd, mode) == 0 && WriteAllTo(fd, bytes) && fsync(fd) == 0;
  if (close(fd) != 0 || !written || rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int dir = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, mode_t mode) {
  return Replace(path, bytes, mode, nullptr);
}

bool ReplaceKeepingAccess(const std::string& path, std::string_view bytes, mode_t newFileMode) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Replace(path, bytes, newFileMode, nullptr);
  return Replace(path, bytes, st.st_mode & 0770, &st);
}

void RemoveStaleReplacements(const std::string& path) {
  const std::string name = NameOf(path);
  if (name.empty()) return;
  const std::string folder = FolderOf(path);
  const std::string prefix = TemporaryPrefix(name);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view entryName(entry->d_name);
    if (entryName.size() != prefix.size() + kTemporarySuffix || entryName.substr(0, prefix.size()) != prefix)
      continue;
    const std::string stale = folder + "/" + std::string(entryName);
    struct stat st {};
    if (lstat(stale.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(stale.c_str());
  }
  closedir(dir);
}

ExclusiveFileLock::ExclusiveFileLock(const std::string& lockPath) {
  // A read-only descriptor is enough for flock, so readers of a store owned by another user can
  // still take the lock.
  fd_ = open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return;
  while (flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    close(fd_);
    fd_ = -1;
    return;
  }
}

ExclusiveFileLock::~ExclusiveFileLock() {
  if (fd_ >= 0) close(fd_);  // closing the descriptor releases the lock
}

}  // namespace kest::fs
