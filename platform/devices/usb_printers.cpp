/*
 * Finds USB printer nodes by scanning the usb folder below the device root and pairs each with a
 * description looked up in sysfs. ListUsbPrinters collects the names that DeviceNumber accepts,
 * sorts them, then calls Describe for each one. A description that cannot be found stays empty and
 * does not fail the listing.
 */
#include "platform/devices/usb_printers.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <dirent.h>

#include "platform/fs/file_io.h"

namespace kest::devices {
namespace {

constexpr size_t kMaxAttributeBytes = 4096;

// The number of an "lpN" name, or -1.
long DeviceNumber(const char* name) {
  // The whole rest of the name must be a number: "lp12" gives 12, while "lp", "lp1a" and a number
  // too large for a long give -1.
  const std::string_view text(name);
  if (!text.starts_with("lp") || text.size() == 2) return -1;
  long number = -1;
  const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() ? number : -1;
}

std::string ReadAttribute(const std::string& path) {
  std::string text;
  if (fs::ReadWholeFile(path, kMaxAttributeBytes, text) != fs::ReadResult::kOk) return {};
  const size_t end = text.find_last_not_of(" \t\r\n");
  text.resize(end == std::string::npos ? 0 : end + 1);
  const size_t start = text.find_first_not_of(" \t");
  return start == std::string::npos ? std::string() : text.substr(start);
}

// The printer's class entry links to its USB interface; the interface's parent is the device.
std::string Describe(const std::string& sysRoot, const std::string& name) {
  // The first class link that resolves decides the result, even when both of its attributes turn
  // out empty.
  for (const char* cls : {"usbmisc", "usb"}) {
    const std::string link = sysRoot + "/class/" + cls + "/" + name + "/device";
    char resolved[PATH_MAX];
    if (realpath(link.c_str(), resolved) == nullptr) continue;
    std::string device(resolved);
    const size_t slash = device.find_last_of('/');
    if (slash == std::string::npos || slash == 0) continue;
    // Cutting the last component steps from the interface to the device: ".../1-2/1-2:1.0" becomes
    // ".../1-2".
    device.resize(slash);
    const std::string manufacturer = ReadAttribute(device + "/manufacturer");
    const std::string product = ReadAttribute(device + "/product");
    // With a part missing, the plain concatenation avoids a stray space.
    if (manufacturer.empty() || product.empty()) return manufacturer + product;
    return manufacturer + " " + product;
  }
  return {};
}

}  // namespace

bool ListUsbPrinters(std::vector<UsbPrinterDevice>& devices, const DeviceRoots& roots) {
  devices.clear();
  const std::string folder = roots.dev + "/usb";
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return errno == ENOENT || errno == ENOTDIR;
  std::vector<std::pair<long, std::string>> found;
  while (const dirent* entry = readdir(dir)) {
    const long number = DeviceNumber(entry->d_name);
    // Besides -1 this drops a name like "lp-5", which parses to a negative number.
    if (number >= 0) found.emplace_back(number, entry->d_name);
  }
  closedir(dir);
  // Pairs compare by number first, so lp2 comes before lp10; sorting by name would reverse them.
  std::sort(found.begin(), found.end());
  for (const auto& [number, name] : found) devices.push_back({folder + "/" + name, Describe(roots.sys, name)});
  return true;
}

}  // namespace kest::devices
