/*
 * Finds the settings file, compares target names and records the chosen target. Each ConfigFile is
 * made from the path held at that moment, so a new path affects only files opened later.
 */
#include "gui/config/print_settings/print_settings_file.h"

#include "gui/config/section_writer.h"
#include "platform/codepage/compare.h"
#include "platform/fs/file_modes.h"
#include "platform/fs/program_folder.h"

namespace kest::gui {
namespace {

std::string& PathSlot() {
  // Built at the first use and then shared by the getter and the setter.
  static std::string path = kest::fs::ProgramPath() + ".ini";
  return path;
}

}  // namespace

const std::string& KernelIniPath() { return PathSlot(); }

void SetKernelIniPath(std::string path) { PathSlot() = std::move(path); }

ConfigFile PrintSettingsFile() { return ConfigFile(KernelIniPath(), kest::fs::kOwnerOnlyFile); }

std::u16string_view KnownTargetType(std::u16string_view type) {
  for (std::u16string_view known : {kLptTarget, kComTarget, kUsbTarget, kNetworkTarget, kDascomTarget, kBaoBiTarget,
                                    kPrinterTarget, kServiceTarget, kServerTarget, kFileTarget}) {
    // Returns the constant's spelling, so "Lpt" becomes "LPT".
    if (kest::codepage::EqualsIgnoringCase(type, known)) return known;
  }
  return {};
}

bool StartsWithIgnoringCase(std::u16string_view name, std::u16string_view prefix) {
  // For "usb20" and "USB" the first three characters are compared; "US" is too short.
  return name.size() >= prefix.size() && kest::codepage::EqualsIgnoringCase(name.substr(0, prefix.size()), prefix);
}

bool ChoosePrintTarget(const std::u16string& section, std::u16string_view type) {
  const ConfigFile file = PrintSettingsFile();
  // The section comes first: if this write fails, "DEFAULT" still names the earlier target.
  if (!SectionWriter(file, section).Text(u"Type", type).ok()) return false;
  return SectionWriter(file, kDefaultSection).Text(u"PrintPort", section).Text(u"PrintPortType", type).ok();
}

}  // namespace kest::gui
