#pragma once
// Permissions of the files and folders the programs create.

#include <sys/types.h>

namespace kest::fs {

// Files only their owner reads: logs, settings that hold secrets.
inline constexpr mode_t kOwnerOnlyFile = 0600;
inline constexpr mode_t kOwnerOnlyFolder = 0700;
// Files the owner writes and the members of the file's group read.
inline constexpr mode_t kGroupReadableFile = 0640;

}  // namespace kest::fs
