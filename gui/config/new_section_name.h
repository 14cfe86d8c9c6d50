#pragma once
// Names of new port sections: the type and the local time of creation.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "gui/config/config_file.h"

namespace kest::gui {

// Seconds since 1970; the editors that create sections take one so that tests can fix the time.
using TimeSource = std::function<int64_t()>;

// type + "%04d%02d%02d%02d%02d%02d" (year, month, day, hour, minute, second of the local time).
// When the file already has a section of that name (compared without regard to case), the first
// free one of "-2", "-3", ... is appended, so no section is overwritten.
std::u16string NewSectionName(const ConfigFile& file, std::u16string_view type, int64_t time);
// A new section name in the shared file.
std::u16string NewSectionName(std::u16string_view type, int64_t time);

}  // namespace kest::gui
