/*
 * Keeps one process-wide password string behind a mutex. The setter checks and upper-cases its
 * argument before it takes the lock, and the getter copies under the same lock, so no reader sees
 * a half-written value.
 */
#include "label/encoders/tag_access_password.h"

#include <algorithm>
#include <mutex>

#include "label/encoders/tag_data.h"

namespace orvane {

namespace {

std::mutex& PasswordLock() {
  static std::mutex lock;
  return lock;
}

std::string& StoredPassword() {
  static std::string password;
  return password;
}

}  // namespace

bool SetTagAccessPassword(const std::string& password) {
  const bool valid = IsAccessPasswordText(password);
  // Invalid text leaves this empty, so the store below clears the earlier password.
  std::string upper = valid ? password : std::string();
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return c >= 'a' && c <= 'f' ? char(c - 'a' + 'A') : c; });
  const std::lock_guard<std::mutex> guard(PasswordLock());
  StoredPassword() = std::move(upper);
  return valid;
}

std::string TagAccessPassword() {
  const std::lock_guard<std::mutex> guard(PasswordLock());
  return StoredPassword();
}

}  // namespace orvane
