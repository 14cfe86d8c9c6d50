#pragma once
// Field data of ZPL commands, kept from starting a command of its own.

#include <string>
#include <string_view>

namespace orvane {

// Appends "^FD", prefix and data, then "^FS\r\n". When data holds '^', '~', '_' or a control byte
// (below 0x20, or 0x7F) the field is opened with "^FH_^FD" and those bytes are written as _ and two
// hexadecimal digits (_5E, _7E, _5F, _00, _0D, _0A ...), so the field holds exactly the data's bytes.
void AppendZplField(std::string& out, std::string_view prefix, std::string_view data);

}  // namespace orvane
