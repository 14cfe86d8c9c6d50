#include "platform/devices/usb_printers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace kest::devices {
namespace {

// Builds a sysfs tree like the kernel's: the class entry links to the printer's USB interface,
// whose parent folder is the USB device with its descriptor strings.
void AddPrinter(const test::TempDir& root, const std::string& name, const std::string& port,
                const char* manufacturer, const char* product) {
  root.Write("dev/usb/" + name, "");
  const std::string device = "sys/devices/pci0000:00/0000:00:14.0/usb1/" + port;
  std::filesystem::create_directories(root.File(device + "/" + port + ":1.0/usbmisc/" + name));
  if (manufacturer) root.Write(device + "/manufacturer", std::string(manufacturer) + "\n");
  if (product) root.Write(device + "/product", std::string(product) + "\n");
  std::filesystem::create_directories(root.File("sys/class/usbmisc/" + name));
  std::filesystem::create_directory_symlink(root.File(device + "/" + port + ":1.0"),
                                            root.File("sys/class/usbmisc/" + name + "/device"));
}

TEST(UsbPrinters, ListsDevicesInNumberOrderWithTheirUsbDescription) {
  test::TempDir root;
  AddPrinter(root, "lp10", "1-4", "Zebra", "ZD420");
  AddPrinter(root, "lp2", "1-2", "  Kest Labels ", "标签机 X1");
  AddPrinter(root, "lp0", "1-1", nullptr, "Only Product");
  root.Write("dev/usb/lp1", "");  // no sysfs entry: no description
  root.Write("dev/usb/lpx", "");
  root.Write("dev/usb/hiddev0", "");

  std::vector<UsbPrinterDevice> devices{{"stale", "stale"}};
  ASSERT_TRUE(ListUsbPrinters(devices, {root.File("dev"), root.File("sys")}));
  ASSERT_EQ(devices.size(), 4u);
  EXPECT_EQ(devices[0].path, root.File("dev/usb/lp0"));
  EXPECT_EQ(devices[0].description, "Only Product");
  EXPECT_EQ(devices[1].path, root.File("dev/usb/lp1"));
  EXPECT_EQ(devices[1].description, "");
  EXPECT_EQ(devices[2].path, root.File("dev/usb/lp2"));
  EXPECT_EQ(devices[2].description, "Kest Labels 标签机 X1");
  EXPECT_EQ(devices[3].path, root.File("dev/usb/lp10"));
  EXPECT_EQ(devices[3].description, "Zebra ZD420");
}

TEST(UsbPrinters, NoUsbPrinterFolderIsAnEmptyList) {
  test::TempDir root;
  std::vector<UsbPrinterDevice> devices{{"stale", "stale"}};
  EXPECT_TRUE(ListUsbPrinters(devices, {root.File("dev"), root.File("sys")}));
  EXPECT_TRUE(devices.empty());
}

}  // namespace
}  // namespace kest::devices
