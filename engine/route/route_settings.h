#pragma once
// Process-wide settings of the output routes: where a port name's device is, how long a route
// waits for a printer before it fails, and which libraries the RFID kits are.

#include <map>
#include <string>

namespace orvane {

struct RouteSettings {
  // Port names ("COM3", "LPT1"; matched without regard to case) and their device paths. A name
  // not listed here falls back to the usual nodes: COM1 to COM256 -> /dev/ttyS0.., LPT1 to
  // LPT3 -> /dev/lp0..
  std::map<std::u16string, std::string> devicePaths;
  int networkConnectTimeoutMs = 10000;
  int networkSendTimeoutMs = 30000;
  int networkReplyTimeoutMs = 30000;
  int deviceWriteTimeoutMs = 30000;  // serial, parallel and USB writes
  // The RFID kits' shared libraries (a bare name is looked for beside the program first).
  std::string baoBiLibrary = "libBaoBiAddin.so";
  std::string dascomLibrary = "libDSThermal.so";
};

// A copy of the settings in force.
RouteSettings CurrentRouteSettings();
void SetRouteSettings(const RouteSettings& settings);

// The device path of a serial or parallel port name; empty when the name maps to none.
std::string DevicePathOfPort(const RouteSettings& settings, const std::u16string& portName);
// The port's own device path when one is configured, else the mapping of its name.
std::string DevicePathOfPort(const RouteSettings& settings, const std::u16string& portName,
                             const std::u16string& configuredPath);

}  // namespace orvane
