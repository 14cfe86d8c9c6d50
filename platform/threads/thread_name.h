#pragma once
// The name the system shows for the calling thread (in process listings and /proc).

#include <string>

namespace kest::threads {

// At most 15 bytes are kept; a longer name is cut.
void NameCurrentThread(const std::string& name);

}  // namespace kest::threads
