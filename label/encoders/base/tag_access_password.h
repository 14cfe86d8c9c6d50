#pragma once
// The access password that RFID lock commands protect a tag with: a setting of the installation, with no
// value of its own. Set once at start-up from the configuration; never logged or shown.

#include <string>

namespace orvane {

// Keeps the configured value (any text; it is checked where it is used).
void SetTagAccessPassword(std::string value);

// True with the password in upper case when the setting holds exactly 8 hexadecimal digits; false,
// out empty, when it is not set or not such a value.
bool TagAccessPassword(std::string& out);

}  // namespace orvane
