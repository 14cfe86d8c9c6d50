/*
 * Derives a section name from a type and a local time, then counts upwards until no section in the
 * file has that name. The overload without a file does the same for the shared file.
 */
#include "gui/config/new_section_name.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "gui/config/app_ini.h"
#include "platform/clock/clock.h"
#include "platform/codepage/compare.h"

namespace kest::gui {
namespace {

std::u16string Ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

}  // namespace

std::u16string NewSectionName(const ConfigFile& file, std::u16string_view type, int64_t time) {
  kest::clock::LocalTime local;
  kest::clock::ToLocalTime(time, local);
  char stamp[32];
  // The month index counts from 0, hence the + 1: year 2024, index 2, day 5 at 14:07:09 gives
  // 20240305140709.
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", local.year, local.monthIndex + 1, local.day,
                local.hour, local.minute, local.second);
  const std::u16string base = std::u16string(type) + Ascii(stamp);

  std::vector<std::u16string> names;
  file.SectionNames(names);
  const auto taken = [&](const std::u16string& name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::u16string& other) { return kest::codepage::EqualsIgnoringCase(name, other); });
  };
  std::u16string name = base;
  // The plain name is tried first. If it and the "-2" form are both taken, the loop ends with
  // "-3".
  for (int suffix = 2; taken(name); ++suffix) name = base + u"-" + Ascii(std::to_string(suffix).c_str());
  return name;
}

std::u16string NewSectionName(std::u16string_view type, int64_t time) {
  return NewSectionName(SharedConfigFile(), type, time);
}

}  // namespace kest::gui
