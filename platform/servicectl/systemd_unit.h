#pragma once
// The program as a systemd service: its unit file, installed and enabled, or stopped, disabled and
// removed. `root` is the file-system root the unit folder lives under ("/" for the running system);
// below any other root the unit is only enabled offline (no running manager is asked).

#include <string>

namespace kest::servicectl {

// The unit text for a program path; false when the path cannot be written into a unit line. The
// unit counts as started once the program sends its ready notice (ready_notice.h).
bool UnitText(const std::string& description, const std::string& programPath, std::string& text);

// Path of the unit file of `name` below root.
std::string UnitFilePath(const std::string& root, const std::string& name);

enum class InstallResult {
  kInstalled,
  kAlreadyInstalled,  // a unit of that name exists; nothing was changed
  kNoManager,         // the unit folder cannot be written
  kCreateFailed,      // the unit could not be written or enabled; nothing is left behind
};

InstallResult InstallService(const std::string& root, const std::string& name, const std::string& programPath);

enum class UninstallResult {
  kRemoved,
  kNotInstalled,  // no unit of that name; nothing was done
  kNoManager,     // the unit folder cannot be written
  kOpenFailed,    // the unit exists but is not a unit file this program can manage
  kDeleteFailed,  // the unit file could not be removed
};

UninstallResult UninstallService(const std::string& root, const std::string& name);

}  // namespace kest::servicectl
