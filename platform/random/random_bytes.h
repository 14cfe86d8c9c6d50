#pragma once
// Bytes from the kernel's random source.

#include <cstddef>

namespace kest::random {

// False when the source fails; the buffer is then unspecified.
bool FillRandom(void* data, size_t size);

}  // namespace kest::random
