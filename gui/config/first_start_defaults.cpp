/*
 * Writes a starting set of disabled LPT and COM sections when there is no shared file yet, and
 * leaves existing settings alone otherwise. It stops at the first section that fails, and those
 * written before it stay.
 */
#include "gui/config/first_start_defaults.h"

#include "common/ini/port_section_keys.h"
#include "gui/config/app_ini.h"
#include "gui/config/port_section_defaults.h"
#include "gui/config/section_writer.h"

namespace kest::gui {

using namespace kest::port_section;

bool WriteFirstStartPortSections() {
  if (AppIniExists()) return true;
  for (const char16_t* lpt : {u"LPT1", u"LPT2", u"LPT3"}) {
    SectionWriter section(lpt);
    section.Int(u"Enable", 0).Text(u"Type", u"LPT").Text(u"Name", kNoName);
    // LPT1 and LPT2 get no port key at all.
    if (std::u16string_view(lpt) == u"LPT3") section.Int(u"Port", kLpt3Port);
    section.Int(u"Backlog", kDefaultBacklog).Int(u"TimeInterval", kDefaultTimeInterval);
    if (!section.ok()) return false;
  }
  for (const char16_t* com : {u"COM1", u"COM2", u"COM3", u"COM4"}) {
    SectionWriter section(com);
    section.Int(u"Enable", 0).Text(u"Type", u"COM").Text(u"Name", kNoName).Int(u"Backlog", kDefaultBacklog);
    // Names and values come from the readers' own key definitions, so written and assumed defaults
    // cannot drift apart.
    section.Int(kRate.name, kRate.fallback).Int(kByteSize.name, kByteSize.fallback);
    section.Int(kParity.name, kParity.fallback).Int(kStopBits.name, kStopBits.fallback);
    if (!section.ok()) return false;
  }
  return true;
}

}  // namespace kest::gui
