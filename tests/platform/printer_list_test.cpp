/*
 * Checks the printer, paper and settings queries, once with no print server listening and once
 * against a private server with a single queue. RunWithPrintServer runs each group of checks with
 * the given server address. The second test is skipped where the print server is not installed.
 */
#include "platform/spooler/printer_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>

#include "platform/spooler/printer_settings.h"
#include "tests/support/print_server_env.h"
#include "tests/support/private_print_server.h"

namespace kest::spooler {
namespace {

TEST(PrinterList, NoPrintServerGivesEmptyLists) {
  // Nothing listens on this port, so connections are refused. The time bound at the end catches a
  // query that keeps retrying or waits for a long timeout.
  const std::string server = "127.0.0.1:" + std::to_string(test::ClosedLocalPort());
  const auto start = std::chrono::steady_clock::now();
  test::RunWithPrintServer(server, [] {
    EXPECT_TRUE(ListPrinters().empty());
    EXPECT_TRUE(ListPaperNames("Office").empty());
    PrinterSettings settings;
    // An entry put in beforehand shows that a failed read leaves the caller's settings as they
    // were.
    settings.options = {{"keep", "me"}};
    EXPECT_FALSE(ReadPrinterSettings("Office", settings));
    EXPECT_EQ(settings.options.size(), 1u);
  });
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(PrinterList, PrivatePrintServerListsItsQueueAndPapers) {
  if (!test::PrivatePrintServer::Installed()) GTEST_SKIP() << test::PrivatePrintServer::kNotInstalled;
  test::PrivatePrintServer server;
  std::string whyNot;
  ASSERT_TRUE(server.Start(whyNot)) << whyNot;
  test::RunWithPrintServer(server.address(), [] {
    const std::vector<PrinterInfo> printers = ListPrinters();
    ASSERT_EQ(printers.size(), 1u);
    EXPECT_EQ(printers[0].name, test::PrivatePrintServer::kPrinter);
    EXPECT_EQ(printers[0].port, test::PrivatePrintServer::kDeviceUri);

    // Localised names of the two sizes of the queue's driver, not the raw media keywords.
    std::vector<std::string> papers = ListPaperNames(test::PrivatePrintServer::kPrinter);
    ASSERT_EQ(papers.size(), 2u);
    // Sorting makes the check independent of the order the server reports: "100 x 150" comes
    // before "4 x 6" because '1' sorts before '4'.
    std::sort(papers.begin(), papers.end());
    EXPECT_NE(papers[0].find("100 x 150"), std::string::npos) << papers[0];
    EXPECT_NE(papers[1].find("4 x 6"), std::string::npos) << papers[1];
    EXPECT_TRUE(ListPaperNames("NoSuchPrinter").empty());

    PrinterSettings settings;
    ASSERT_TRUE(ReadPrinterSettings(test::PrivatePrintServer::kPrinter, settings));
    std::vector<std::string> names;
    for (const auto& [name, value] : settings.options) names.push_back(name);
    // Other options may be present as well, so just these two are required.
    EXPECT_THAT(names, testing::IsSupersetOf({"copies", "media"}));
    for (const std::string& name : names) {
      // These names describe the queue itself and not how a job is to be printed, so they must
      // stay out of the settings.
      EXPECT_FALSE(name.starts_with("printer-") || name == "device-uri") << name;
    }
    EXPECT_FALSE(ReadPrinterSettings("NoSuchPrinter", settings));
  });
}

}  // namespace
}  // namespace kest::spooler
