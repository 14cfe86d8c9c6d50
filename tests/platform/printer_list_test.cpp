#include "platform/spooler/printer_list.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/spooler/printer_settings.h"
#include "tests/support/print_server_env.h"
#include "tests/support/private_print_server.h"

namespace kest::spooler {
namespace {

TEST(PrinterList, NoPrintServerGivesEmptyLists) {
  const std::string server = "127.0.0.1:" + std::to_string(test::ClosedLocalPort());
  const auto start = std::chrono::steady_clock::now();
  test::RunWithPrintServer(server, [] {
    EXPECT_TRUE(ListPrinters().empty());
    EXPECT_TRUE(ListPaperNames("Office").empty());
    PrinterSettings settings;
    settings.options = {{"keep", "me"}};
    EXPECT_FALSE(ReadPrinterSettings("Office", settings));
    EXPECT_EQ(settings.options.size(), 1u);
  });
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(PrinterList, PrivatePrintServerListsItsQueueAndPapers) {
  test::PrivatePrintServer server;
  std::string whyNot;
  if (!server.Start(whyNot)) GTEST_SKIP() << whyNot;
  test::RunWithPrintServer(server.address(), [] {
    const std::vector<PrinterInfo> printers = ListPrinters();
    ASSERT_EQ(printers.size(), 1u);
    EXPECT_EQ(printers[0].name, test::PrivatePrintServer::kPrinter);
    EXPECT_EQ(printers[0].port, test::PrivatePrintServer::kDeviceUri);

    const std::vector<std::string> papers = ListPaperNames(test::PrivatePrintServer::kPrinter);
    EXPECT_EQ(papers.size(), 2u);
    for (const std::string& paper : papers) EXPECT_FALSE(paper.empty());
    EXPECT_TRUE(ListPaperNames("NoSuchPrinter").empty());

    PrinterSettings settings;
    ASSERT_TRUE(ReadPrinterSettings(test::PrivatePrintServer::kPrinter, settings));
    bool hasMedia = false;
    for (const auto& [name, value] : settings.options) {
      EXPECT_FALSE(name.starts_with("printer-state")) << name;
      hasMedia = hasMedia || name == "media";
    }
    EXPECT_TRUE(hasMedia);
    EXPECT_FALSE(ReadPrinterSettings("NoSuchPrinter", settings));
  });
}

}  // namespace
}  // namespace kest::spooler
