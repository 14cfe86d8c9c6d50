/*
 * Keeps one process-wide RouteSettings behind a mutex and turns port names into device paths.
 * Readers get a whole copy made under the lock, so a route works on one consistent set of values
 * while another thread replaces them. The path lookup uses the settings it is handed and takes no
 * lock itself.
 */
#include "engine/route/route_settings.h"

#include <mutex>

#include "platform/codepage/codepage.h"
#include "platform/codepage/compare.h"

namespace orvane {
namespace {

std::mutex& SettingsLock() {
  static std::mutex lock;
  return lock;
}

// The returned reference may be used only while SettingsLock is held.
RouteSettings& Settings() {
  static RouteSettings settings;
  return settings;
}

using kest::codepage::EqualsIgnoringCase;

// The number after prefix ("COM", "LPT") in 1..max, or 0: decimal digits only, no leading zero.
int PortNumber(const std::u16string& name, const std::u16string& prefix, int max) {
  // At least one and at most three characters may follow the prefix, so a bare "COM" gives 0 and
  // number cannot overflow.
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 3) return 0;
  if (!EqualsIgnoringCase(name.substr(0, prefix.size()), prefix) || name[prefix.size()] == u'0') return 0;
  int number = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (name[i] < u'0' || name[i] > u'9') return 0;
    number = number * 10 + (name[i] - u'0');
  }
  return number <= max ? number : 0;
}

}  // namespace

RouteSettings CurrentRouteSettings() {
  std::lock_guard lock(SettingsLock());
  return Settings();
}

void SetRouteSettings(const RouteSettings& settings) {
  std::lock_guard lock(SettingsLock());
  Settings() = settings;
}

std::string DevicePathOfPort(const RouteSettings& settings, const std::u16string& portName) {
  for (const auto& [name, path] : settings.devicePaths)
    if (EqualsIgnoringCase(name, portName)) return path;
  // Port names count from 1 and device nodes from 0: COM3 becomes /dev/ttyS2.
  if (const int com = PortNumber(portName, u"COM", 256)) return "/dev/ttyS" + std::to_string(com - 1);
  if (const int lpt = PortNumber(portName, u"LPT", 3)) return "/dev/lp" + std::to_string(lpt - 1);
  return {};
}

std::string DevicePathOfPort(const RouteSettings& settings, const std::u16string& portName,
                             const std::u16string& configuredPath) {
  if (!configuredPath.empty()) return kest::codepage::Utf16ToUtf8(configuredPath);
  return DevicePathOfPort(settings, portName);
}

}  // namespace orvane
