/*
 * Checks which options a queue offers, with their choices and defaults, for a queue with a driver,
 * a raw queue and a name that does not exist. The private server must have its raw queue added
 * before it starts. One media check also feeds the offered values through PaperSizeOf, so that
 * what is listed here can be read back from saved settings.
 */
#include "platform/spooler/printer_options.h"

#include <gtest/gtest.h>

#include "platform/spooler/printer_settings.h"
#include "tests/support/print_server_env.h"
#include "tests/support/private_print_server.h"

namespace kest::spooler {
namespace {

// Reduces the options to their names, so that one comparison covers the set as well as the order,
// which the index-based checks below rely on.
std::vector<std::string> Names(const std::vector<PrinterOption>& options) {
  std::vector<std::string> names;
  for (const PrinterOption& option : options) names.push_back(option.name);
  return names;
}

std::vector<std::string> Values(const PrinterOption& option) {
  std::vector<std::string> values;
  for (const OptionChoice& choice : option.choices) values.push_back(choice.value);
  return values;
}

TEST(PrinterOptions, NoPrintServerOrNoSuchQueueGivesNone) {
  test::RunWithPrintServer("127.0.0.1:" + std::to_string(test::ClosedLocalPort()), [] {
    // The entry put in beforehand must survive the failed call.
    std::vector<PrinterOption> options{{"keep", {{"me", "me"}}, ""}};
    EXPECT_FALSE(ListPrinterOptions("Office", options));
    EXPECT_EQ(options.size(), 1u);
  });
}

TEST(PrinterOptions, EachQueueOffersTheValuesItSupportsWithItsDefaults) {
  if (!test::PrivatePrintServer::Installed()) GTEST_SKIP() << test::PrivatePrintServer::kNotInstalled;
  test::PrivatePrintServer server;
  server.AddRawQueue("Raw", "socket://127.0.0.1:9");
  std::string whyNot;
  ASSERT_TRUE(server.Start(whyNot)) << whyNot;
  test::RunWithPrintServer(server.address(), [] {
    std::vector<PrinterOption> options;
    ASSERT_TRUE(ListPrinterOptions(test::PrivatePrintServer::kPrinter, options));
    ASSERT_EQ(Names(options), (std::vector<std::string>{"media", "orientation-requested", "print-quality",
                                                        "printer-resolution", "print-color-mode", "sides",
                                                        "output-bin"}));
    // The driver's two sizes, 4 x 6 in (its default) and 100 x 150 mm, named as the paper reader
    // of saved settings reads them.
    const PrinterOption& media = options[0];
    ASSERT_EQ(media.choices.size(), 2u);
    EXPECT_EQ(media.defaultValue, media.choices[0].value);
    // Sizes are in hundredths of a millimetre: 4 in is 101.6 mm, so 10160, and 6 in is 152.4 mm,
    // so 15240. The metric size gives 10000 by 15000.
    const int sizes[2][2] = {{10160, 15240}, {10000, 15000}};
    for (int i = 0; i < 2; ++i) {
      // The offered value is stored just as a user's choice would be, then read back as a paper
      // size.
      PrinterSettings settings{{{"media", media.choices[i].value}}};
      int width = 0, length = 0;
      ASSERT_TRUE(PaperSizeOf(settings, width, length)) << media.choices[i].value;
      EXPECT_EQ(width, sizes[i][0]);
      EXPECT_EQ(length, sizes[i][1]);
      EXPECT_FALSE(media.choices[i].text.empty());
    }
    EXPECT_EQ(Values(options[1]), (std::vector<std::string>{"3", "4", "5", "6"}));  // enumerations by number
    // An option can list choices and still have no default, which is given as an empty string.
    EXPECT_EQ(options[1].defaultValue, "");
    // The second choice has the value "4", which is landscape in the printing protocol's
    // numbering.
    EXPECT_EQ(options[1].choices[1].text, "landscape");
    EXPECT_EQ(Values(options[3]), (std::vector<std::string>{"300dpi"}));
    EXPECT_EQ(options[3].defaultValue, "300dpi");
    EXPECT_EQ(options[4].defaultValue, "monochrome");

    // The vector still holds the seven options of the first queue; a successful call replaces them
    // instead of adding to them.
    ASSERT_TRUE(ListPrinterOptions("Raw", options));
    EXPECT_EQ(Names(options), (std::vector<std::string>{"orientation-requested"}));
    EXPECT_FALSE(ListPrinterOptions("NoSuchPrinter", options));
  });
}

}  // namespace
}  // namespace kest::spooler
