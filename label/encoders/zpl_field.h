#pragma once
// Field data of ZPL commands, kept from starting a command of its own.

#include <string>
#include <string_view>

namespace orvane {

// Appends "^FD", prefix and data, then "^FS\r\n". When data holds '^', '~' or '_' the field is opened
// with "^FH_^FD" and those characters are written as _5E, _7E and _5F.
void AppendZplField(std::string& out, std::string_view prefix, std::string_view data);

}  // namespace orvane
