/*
 * Opens drawn documents on a private print server and checks the resolution and printable size
 * they report, with and without settings. A document goes through Open, Start and StartPage, and
 * ends with EndPage and Abort. The remaining tests need no server: they write and read paper and
 * resolution as name and value options of PrinterSettings. Those options are the link between the
 * halves, since a document opened with settings takes its page from them.
 */
#include "platform/spooler/drawn_document.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfx/graphics.h"
#include "tests/support/print_server_env.h"
#include "tests/support/private_print_server.h"

namespace kest::spooler {
namespace {

// Gives the expected page size in whole dots, rounded to nearest: 4 inches at 300 dpi is 1200.
int Pixels(double inches, int dpi) { return static_cast<int>(std::lround(inches * dpi)); }

TEST(DrawnDocument, PagesOnTheQueuesPaperOrOnTheSettingsPaperAndResolution) {
  // A machine without the print server skips this test instead of failing it.
  if (!test::PrivatePrintServer::Installed()) GTEST_SKIP() << test::PrivatePrintServer::kNotInstalled;
  test::PrivatePrintServer server;
  std::string whyNot;
  ASSERT_TRUE(server.Start(whyNot)) << whyNot;
  test::RunWithPrintServer(server.address(), [] {
    DrawnDocument own;
    int errorCode = -1;
    // The queue names no resolution: the fallback.
    ASSERT_TRUE(own.Open(test::PrivatePrintServer::kPrinter, nullptr, 300, errorCode));
    ASSERT_TRUE(own.Start("Kest Printing"));
    ASSERT_EQ(own.Resolution(), 300);
    // The queue's default paper: 4 x 6 in.
    EXPECT_NEAR(own.PrintableWidth(), Pixels(4, own.Resolution()), 1);
    EXPECT_NEAR(own.PrintableHeight(), Pixels(6, own.Resolution()), 1);
    own.Abort();

    PrinterSettings settings;
    settings.options = {{"printer-resolution", "203dpi"}, {"ColorModel", "Gray"}};
    // Lengths are in tenths of a millimetre, so this is 104.5 x 30 mm.
    SetCustomPaper(settings, 1045, 300);
    DrawnDocument custom;
    ASSERT_TRUE(custom.Open(test::PrivatePrintServer::kPrinter, &settings, 300, errorCode));
    ASSERT_TRUE(custom.Start("Kest Printing"));
    // The 203dpi option wins over the fallback of 300 given to Open.
    EXPECT_EQ(custom.Resolution(), 203);
    // 104.5 mm at 203 dpi is 835.2 dots, so 835 is expected, give or take one.
    EXPECT_NEAR(custom.PrintableWidth(), Pixels(104.5 / 25.4, 203), 1);
    EXPECT_NEAR(custom.PrintableHeight(), Pixels(30.0 / 25.4, 203), 1);
    gfx::Graphics* page = custom.StartPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(custom.StartPage(), nullptr);  // one page at a time
    custom.EndPage();
    custom.Abort();
    std::string error;
    EXPECT_EQ(custom.Finish(error), SpoolResult::kDocumentNotStarted);  // nothing left to send

    DrawnDocument missing;
    EXPECT_FALSE(missing.Open("NoSuchQueue", nullptr, 300, errorCode));
    EXPECT_NE(errorCode, 0);
    // After a failed Open the later calls must fail cleanly too: Start returns false and StartPage
    // returns null.
    EXPECT_FALSE(missing.Start("Kest Printing"));
    EXPECT_EQ(missing.StartPage(), nullptr);
  });
}

TEST(PrinterPaper, CustomPaperReplacesThePaperAndCopyOptions) {
  PrinterSettings settings;
  settings.options = {{"media", "na_index-4x6_4x6in"}, {"PageSize", "w288h432"}, {"copies", "3"},
                      {"orientation-requested", "4"}, {"Darkness", "12"}};
  SetCustomPaper(settings, 1040, 305);
  // The vector comparison also fixes the order: unrelated options stay in front, and the new
  // paper, orientation and copies follow. PageSize goes as well, or it would contradict the new
  // media.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Darkness", "12"}, {"media", "Custom.104x30.5mm"}, {"orientation-requested", "3"}, {"copies", "1"}};
  EXPECT_EQ(settings.options, expected);
  int width = 0, length = 0;
  ASSERT_TRUE(CustomPaperOf(settings, width, length));
  EXPECT_EQ(width, 1040);
  EXPECT_EQ(length, 305);
  // Each entry breaks one part of the form: no Custom prefix, no width, the wrong unit, zero, two
  // decimals where tenths are the finest step, and a negative width.
  for (const char* media : {"na_index-4x6_4x6in", "Custom.x30mm", "Custom.104x30in", "Custom.0x30mm",
                            "Custom.10.55x30mm", "Custom.-5x30mm"}) {
    PrinterSettings other;
    other.options = {{"media", media}};
    EXPECT_FALSE(CustomPaperOf(other, width, length)) << media;
  }
  int dpi = 0;
  PrinterSettings resolution;
  // With two resolutions in the text, the first one is reported.
  for (const auto& [text, value] : {std::pair<const char*, int>{"203dpi", 203}, {"300x600dpi", 300}}) {
    resolution.options = {{"printer-resolution", text}};
    ASSERT_TRUE(ResolutionOf(resolution, dpi)) << text;
    EXPECT_EQ(dpi, value);
  }
  for (const char* text : {"80dpcm", "dpi", "0dpi", ""}) {
    resolution.options = {{"printer-resolution", text}};
    EXPECT_FALSE(ResolutionOf(resolution, dpi)) << text;
  }
}

TEST(PrinterPaper, ThePaperOfSettingsByAnyOfItsNames) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> options;
    int width, length;  // 0.01 mm; 0: none
  };
  // The first name in a comma list that is a known paper decides, so tray-1 is passed over for
  // Letter. An unknown media falls through to PageSize. Names such as w288h432 are in points, 72
  // to the inch: 288 / 72 = 4 in = 10160.
  const Case cases[] = {
      {{{"media", "A6"}}, 10500, 14800},
      {{{"media", "iso_a6_105x148mm"}}, 10500, 14800},
      {{{"media", "iso-a6"}}, 10500, 14800},
      {{{"media", "iso_a6_105x148mm,tray-1,labels"}}, 10500, 14800},
      {{{"media", "tray-1,Letter"}}, 21590, 27940},
      {{{"media", "na_letter_8.5x11in"}}, 21590, 27940},
      {{{"media", "Custom.104x30.5mm"}}, 10400, 3050},
      {{{"PageSize", "w288h432"}}, 10160, 15240},
      {{{"media", "no such paper"}, {"PageSize", "A6"}}, 10500, 14800},
      {{{"PageRegion", "Letter"}}, 21590, 27940},
      {{{"media", "no such paper"}}, 0, 0},
      {{{"media", "w0h432"}}, 0, 0},
      {{{"Darkness", "12"}}, 0, 0},
  };
  for (const Case& c : cases) {
    PrinterSettings settings;
    settings.options = c.options;
    int width = 0, length = 0;
    // A width of 0 in the table means that no paper is found, so the call must return false and
    // leave both sizes at 0.
    EXPECT_EQ(PaperSizeOf(settings, width, length), c.width > 0) << c.options.front().second;
    EXPECT_EQ(width, c.width) << c.options.front().second;
    EXPECT_EQ(length, c.length) << c.options.front().second;
  }
}

}  // namespace
}  // namespace kest::spooler
