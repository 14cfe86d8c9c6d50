#pragma once
// Ini files read and written with the semantics of the Windows profile functions. Paths are UTF-8.
// Section and key names are compared without regard to case; values are trimmed and unquoted.
// Writes replace the file atomically and are serialised between threads and processes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/file_modes.h"

namespace kest::profile {

// The value of the key, or defaultValue (trailing blanks removed) when the file, the section or
// the key is missing; cut to bufferChars - 1 characters. Returns the number of characters in out.
int ReadString(const std::string& path, std::u16string_view section, std::u16string_view key,
               std::u16string_view defaultValue, size_t bufferChars, std::u16string& out);

// The leading signed decimal number of the value (wrapping at 32 bits); defaultValue when the
// value is missing or empty; 0 when it does not start with a number.
int ReadInt(const std::string& path, std::u16string_view section, std::u16string_view key, int defaultValue);

// Section names in file order, as many as a list of bufferChars characters holds (each name with
// its terminator, plus the list terminator); a name that does not fit is cut. Returns the
// characters the list holds without its terminator, or bufferChars - 2 when it was cut.
int ReadSectionNames(const std::string& path, size_t bufferChars, std::vector<std::u16string>& names);

// Sets the key, creating the file and the section when needed. A file the write creates gets
// newFileMode (owner-only unless asked otherwise); an existing file keeps its owner, group and mode,
// less what it gives everyone. False when the file cannot be written, or when a name or the value
// contains a line break (or would change the line's kind).
bool WriteString(const std::string& path, std::u16string_view section, std::u16string_view key,
                 std::u16string_view value, mode_t newFileMode = fs::kOwnerOnlyFile);
// True when the key is gone afterwards (also when it never existed).
bool DeleteKey(const std::string& path, std::u16string_view section, std::u16string_view key);
// Removes every section of that name with all its lines. True when none is left afterwards.
bool DeleteSection(const std::string& path, std::u16string_view section);

}  // namespace kest::profile
