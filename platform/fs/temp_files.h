#pragma once
// Temporary files of this process: one private folder (owner-only, made once), files created
// exclusively in it.

#include <string>
#include <string_view>

namespace kest::fs {

// The folder, made with a unique name below the system's temporary folder ($TMPDIR or /tmp) on
// first use; empty when it cannot be made.
std::string PrivateTempFolder();

// Creates path (failing when anything exists there), owner read and write only, and writes bytes.
// A file that cannot be written whole is removed again.
bool WriteNewFile(const std::string& path, std::string_view bytes);

// Removes a file; false when it could not be removed (or did not exist).
bool RemoveFile(const std::string& path);

}  // namespace kest::fs
