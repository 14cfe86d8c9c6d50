#pragma once
// Writing a whole buffer to an open file descriptor.

#include <string_view>

namespace kest::fs {

// Writes every byte, going on after interrupted and partial writes; false when a write fails.
bool WriteAllTo(int fd, std::string_view bytes);

}  // namespace kest::fs
