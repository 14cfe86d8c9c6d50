/*
 * Builds a small dev and sys tree in a temp folder and checks which devices ListUsbPrinters
 * returns, in what order and with what text. The list holds a stale entry beforehand, so a call
 * that only appended would fail.
 */
#include "platform/devices/usb_printers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"
#include "tests/support/usb_device_tree.h"

namespace kest::devices {
namespace {

TEST(UsbPrinters, ListsDevicesInNumberOrderWithTheirUsbDescription) {
  test::TempDir root;
  // Sorted as text, lp10 would come before lp2; the expected order goes by number: 0, 1, 2, 10.
  test::AddUsbPrinter(root, "lp10", "1-4", "Zebra", "ZD420");
  test::AddUsbPrinter(root, "lp2", "1-2", "  Kest Labels ", "标签机 X1");
  test::AddUsbPrinter(root, "lp0", "1-1", nullptr, "Only Product");
  root.Write("dev/usb/lp1", "");  // no sysfs entry: no description
  // Neither lpx nor hiddev0 is lp followed by a number, so both are left out.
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
