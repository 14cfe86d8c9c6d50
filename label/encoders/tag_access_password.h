#pragma once
// The access password that tag lock commands carry: a process-wide setting of 8 hexadecimal digits
// with no built-in value. It is set from the configuration at start-up and never logged.

#include <string>

namespace orvane {

// Stores the password in upper case; false, and the setting cleared, unless it is exactly 8
// hexadecimal digits.
bool SetTagAccessPassword(const std::string& password);

// The stored password, or empty when none valid was set.
std::string TagAccessPassword();

}  // namespace orvane
