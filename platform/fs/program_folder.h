#pragma once
// The folder of the running program, where its ini file, registry store and logs live.

#include <string>

namespace kest::fs {

// Full path of /proc/self/exe; empty when it cannot be resolved.
std::string ProgramPath();

// Folder of /proc/self/exe without a trailing slash; "." when it cannot be resolved.
std::string ProgramFolder();

}  // namespace kest::fs
