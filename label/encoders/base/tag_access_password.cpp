/*
 * Keeps one process-wide setting behind a mutex; the setter accepts any text and each read checks
 * its form.
 */
#include "label/encoders/base/tag_access_password.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace orvane {

namespace {

std::mutex g_mutex;
std::string g_password;

}  // namespace

void SetTagAccessPassword(std::string value) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_password = std::move(value);
}

bool TagAccessPassword(std::string& out) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Copied under the lock, so the checks and the upper-casing work on the caller's own string.
    out = g_password;
  }
  // The cast matters: isxdigit is undefined for negative char values.
  const bool valid = out.size() == 8 && std::all_of(out.begin(), out.end(), [](char c) {
                       return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                     });
  if (!valid) {
    out.clear();
    return false;
  }
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return true;
}

}  // namespace orvane
