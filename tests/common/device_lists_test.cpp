/*
 * Checks the USB, printer and paper lists against a fake device tree, a port where nothing listens
 * and a private print server. A call fills the list passed in and returns a success flag, and the
 * tests look at both. USB and printer lists start with a stale entry, which must be gone
 * afterwards, while paper names are added to what the list already holds.
 */
#include "common/devices/device_lists.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/codepage/codepage.h"
#include "tests/support/print_server_env.h"
#include "tests/support/private_print_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/usb_device_tree.h"

namespace {

TEST(DeviceLists, UsbDevicesAreUtf16Entries) {
  kest::test::TempDir root;
  kest::test::AddUsbPrinter(root, "lp0", "1-1", "汉印", "N41");

  DeviceEntryList devices{{u"stale", u"stale"}};
  ASSERT_TRUE(EnumUsbDevices(devices, {root.File("dev"), root.File("sys")}));
  ASSERT_EQ(devices.size(), 1u);
  // An entry pairs the UTF-16 device path with maker and model joined by one space, so "汉印" and
  // "N41" give "汉印 N41".
  EXPECT_EQ(devices[0].first, kest::codepage::Utf8ToUtf16(root.File("dev/usb/lp0")));
  EXPECT_EQ(devices[0].second, u"汉印 N41");
}

TEST(DeviceLists, NoPrintServerMeansNoPrintersAndNoPapers) {
  kest::test::RunWithPrintServer("127.0.0.1:" + std::to_string(kest::test::ClosedLocalPort()), [] {
    DeviceEntryList printers{{u"stale", u"stale"}};
    EXPECT_FALSE(EnumLocalPrinters(printers));
    EXPECT_TRUE(printers.empty());
    std::vector<std::u16string> papers{u"kept"};
    EXPECT_TRUE(EnumPaperNames(u"Office", u"", papers));  // not emptied first
    EXPECT_EQ(papers, std::vector<std::u16string>{u"kept"});
    // The result follows whether the list holds anything afterwards: with "kept" in it the call
    // above gave true, and emptied it gives false.
    papers.clear();
    EXPECT_FALSE(EnumPaperNames(u"Office", u"", papers));
  });
}

TEST(DeviceLists, PrintersAndPapersOfAPrivatePrintServer) {
  if (!kest::test::PrivatePrintServer::Installed()) GTEST_SKIP() << kest::test::PrivatePrintServer::kNotInstalled;
  kest::test::PrivatePrintServer server;
  std::string whyNot;
  ASSERT_TRUE(server.Start(whyNot)) << whyNot;
  kest::test::RunWithPrintServer(server.address(), [] {
    DeviceEntryList printers{{u"stale", u"stale"}};
    ASSERT_TRUE(EnumLocalPrinters(printers));
    ASSERT_EQ(printers.size(), 1u);
    EXPECT_EQ(printers[0], DeviceEntry(u"KestTest", u"socket://127.0.0.1:9"));

    std::vector<std::u16string> papers;
    ASSERT_TRUE(EnumPaperNames(printers[0].first, printers[0].second, papers));
    ASSERT_EQ(papers.size(), 2u);
    ASSERT_TRUE(EnumPaperNames(printers[0].first, printers[0].second, papers));  // appended again
    ASSERT_EQ(papers.size(), 4u);
    EXPECT_EQ(papers[2], papers[0]);
    EXPECT_EQ(papers[3], papers[1]);
  });
}

}  // namespace
