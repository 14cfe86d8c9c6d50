#pragma once
// Temporary files: private folders (owner-only, each made with a new name), files created
// exclusively in them.

#include <string>
#include <string_view>

namespace kest::fs {

// A new folder with a unique name below the system's temporary folder ($TMPDIR or /tmp); empty
// when it cannot be made.
std::string MakePrivateTempFolder();

// Removes a folder that is empty; false when it could not be removed.
bool RemoveEmptyFolder(const std::string& path);

// Creates path (failing when anything exists there), owner read and write only, and writes bytes.
// A file that cannot be written whole is removed again.
bool WriteNewFile(const std::string& path, std::string_view bytes);

// Removes a file; false when it could not be removed (or did not exist).
bool RemoveFile(const std::string& path);

}  // namespace kest::fs
