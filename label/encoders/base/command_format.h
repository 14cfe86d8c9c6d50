#pragma once
// printf-style formatting of one command line onto a growing command text.

#include <algorithm>
#include <cstdio>
#include <string>

namespace orvane {

// Appends the formatted text; a line longer than the buffer is cut (numbers and fixed texts always fit).
template <typename... Args>
void AppendFormat(std::string& out, const char* format, Args... args) {
  char buffer[512];
  const int n = std::snprintf(buffer, sizeof buffer, format, args...);
  if (n > 0) out.append(buffer, static_cast<size_t>(std::min<int>(n, int(sizeof buffer) - 1)));
}

}  // namespace orvane
