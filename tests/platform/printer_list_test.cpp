#include "platform/spooler/printer_list.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/spooler/printer_settings.h"
#include "tests/support/print_server_env.h"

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

}  // namespace
}  // namespace kest::spooler
