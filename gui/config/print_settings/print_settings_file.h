#pragma once
// The GUI's print-settings file: where its own printing goes. Section "DEFAULT" names the chosen
// target (`PrintPort`) and its type (`PrintPortType`); every target has a section of its own whose
// `Type` is one of the names below, exactly as the print road compares them.

#include <string>
#include <string_view>

#include "gui/config/config_file.h"

namespace kest::gui {

inline constexpr char16_t kDefaultSection[] = u"DEFAULT";

// Target types.
inline constexpr char16_t kLptTarget[] = u"LPT";
inline constexpr char16_t kComTarget[] = u"COM";
inline constexpr char16_t kUsbTarget[] = u"USB";
inline constexpr char16_t kNetworkTarget[] = u"NETWORK";
inline constexpr char16_t kDascomTarget[] = u"DASCOM";
inline constexpr char16_t kBaoBiTarget[] = u"BAOBI";
inline constexpr char16_t kPrinterTarget[] = u"LOCAL";
inline constexpr char16_t kServiceTarget[] = u"SERVICE";
inline constexpr char16_t kServerTarget[] = u"SERVER";
inline constexpr char16_t kFileTarget[] = u"FILE";

// The program's full path followed by ".ini", until SetKernelIniPath gives another (UTF-8).
const std::string& KernelIniPath();
void SetKernelIniPath(std::string path);

// The file at KernelIniPath. A file a write creates is readable by its owner only: DASCOM
// targets hold tag keys.
ConfigFile PrintSettingsFile();

// The target type that type names, compared without regard to case; empty when it names none.
std::u16string_view KnownTargetType(std::u16string_view type);
// True when name begins with prefix, compared without regard to case.
bool StartsWithIgnoringCase(std::u16string_view name, std::u16string_view prefix);

// Makes section the print target: its `Type`, then `PrintPort` and `PrintPortType` of "DEFAULT".
// False when a write failed (the keys after it are not written).
bool ChoosePrintTarget(const std::u16string& section, std::u16string_view type);

}  // namespace kest::gui
