#pragma once
// Values the GUI gives the keys of a port section that does not have them yet, where they are not
// the readers' defaults (common/ini/port_section_keys.h).

namespace kest::gui {

inline constexpr int kDefaultBacklog = 10;        // `Backlog`, the connection limit
inline constexpr int kDefaultTimeInterval = 90;   // `TimeInterval` of an LPT port, seconds
inline constexpr int kLpt3Port = 31702;           // `Port` of LPT3
inline constexpr int kUsbPort = 31707;            // `Port` of a USB section
inline constexpr char16_t kNoName[] = u"--";      // `Name` of a new section

}  // namespace kest::gui
