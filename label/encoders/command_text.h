#pragma once
// printf-style appending of command text, for the encoders' formatted commands.

#include <algorithm>
#include <cstdio>
#include <string>

namespace orvane {

// Appends the formatted text (at most 511 bytes; longer results are cut).
template <typename... Args>
void AppendFormat(std::string& out, const char* format, Args... args) {
  char buffer[512];
  const int n = std::snprintf(buffer, sizeof buffer, format, args...);
  if (n > 0) out.append(buffer, static_cast<size_t>(std::min<int>(n, int(sizeof buffer) - 1)));
}

}  // namespace orvane
