/*
 * Builds the files, folders and link through which a USB printer is found. For name lp0 and port
 * 1-2 the interface folder is 1-2/1-2:1.0.
 */
#include "tests/support/usb_device_tree.h"

#include <filesystem>

namespace kest::test {

void AddUsbPrinter(const TempDir& root, const std::string& name, const std::string& port, const char* manufacturer,
                   const char* product) {
  root.Write("dev/usb/" + name, "");
  const std::string device = "sys/devices/pci0000:00/0000:00:14.0/usb1/" + port;
  std::filesystem::create_directories(root.File(device + "/" + port + ":1.0/usbmisc/" + name));
  if (manufacturer) root.Write(device + "/manufacturer", std::string(manufacturer) + "\n");
  if (product) root.Write(device + "/product", std::string(product) + "\n");
  std::filesystem::create_directories(root.File("sys/class/usbmisc/" + name));
  // The class folder has to exist before the link is made in it; the link's parent then leads to
  // the descriptor files.
  std::filesystem::create_directory_symlink(root.File(device + "/" + port + ":1.0"),
                                            root.File("sys/class/usbmisc/" + name + "/device"));
}

}  // namespace kest::test
