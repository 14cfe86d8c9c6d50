#include "service/ports/saved_printer_settings.h"

#include <gtest/gtest.h>

#include "engine/context/lfx_context.h"
#include "platform/registry/registry_store.h"
#include "tests/support/print_server_env.h"
#include "tests/support/private_print_server.h"
#include "tests/support/sample_label.h"
#include "tests/support/temp_dir.h"

namespace kest::service {
namespace {

using kest::spooler::PrinterSettings;

std::string Option(const PrinterSettings& settings, const std::string& name) {
  for (const auto& [key, value] : settings.options)
    if (key == name) return value;
  return {};
}

TEST(SavedPrinterSettingsTest, SavedSettingsOfTheCurrentFormatComeFirst) {
  if (!kest::test::PrivatePrintServer::Installed()) GTEST_SKIP() << kest::test::PrivatePrintServer::kNotInstalled;
  kest::test::PrivatePrintServer cups;
  std::string whyNot;
  ASSERT_TRUE(cups.Start(whyNot)) << whyNot;
  kest::test::RunWithPrintServer(cups.address(), [] {
    kest::test::TempDir dir;
    const std::string store = dir.File("store.reg");
    const std::u16string printer = u"KestTest";
    orvane::LFXContext context;
    const std::vector<uint8_t> label = kest::test::SampleLabel().Build();  // one 60 x 40 mm cell
    ASSERT_EQ(context.LoadTemplate(label.data(), static_cast<int32_t>(label.size()), 0, 1), 0);

    // Nothing saved (no store at all): the printer's current settings with the sheet's paper.
    PrinterSettings settings;
    ASSERT_EQ(SetupSavedPrinterDevMode(context, 0, printer, store, settings), 1);
    EXPECT_EQ(Option(settings, "media"), "Custom.60x40mm");
    PrinterSettings current;
    ASSERT_EQ(SetupSavedPrinterDevMode(context, 1, printer, store, current), 1);
    EXPECT_NE(Option(current, "media"), "Custom.60x40mm");

    // Saved settings: kept as stored with the keep flag, their paper replaced without it.
    PrinterSettings saved;
    saved.options = {{"media", "Custom.101.6x152.4mm"}, {"Darkness", "9"}, {"copies", "2"}};
    ASSERT_TRUE(kest::registry::Store(store).WriteBinary(printer, kest::spooler::SerializePrinterSettings(saved)));
    PrinterSettings kept;
    ASSERT_EQ(SetupSavedPrinterDevMode(context, 1, printer, store, kept), 1);
    EXPECT_EQ(kept.options, saved.options);
    PrinterSettings papered;
    ASSERT_EQ(SetupSavedPrinterDevMode(context, 0, printer, store, papered), 1);
    EXPECT_EQ(Option(papered, "Darkness"), "9");
    EXPECT_EQ(Option(papered, "media"), "Custom.60x40mm");
    EXPECT_EQ(Option(papered, "copies"), "1");

    // A value of another format is ignored without a word.
    ASSERT_TRUE(kest::registry::Store(store).WriteBinary(printer, std::string("\x01\x02old driver block", 18)));
    PrinterSettings ignored;
    ASSERT_EQ(SetupSavedPrinterDevMode(context, 1, printer, store, ignored), 1);
    EXPECT_EQ(ignored.options, current.options);

    // A printer the print server does not know, or a name too long for the settings: none.
    PrinterSettings none;
    EXPECT_EQ(SetupSavedPrinterDevMode(context, 0, u"NoSuchPrinter", store, none), 0);
    EXPECT_EQ(SetupSavedPrinterDevMode(context, 0, std::u16string(260, u'P'), store, none), 0);
  });
}

}  // namespace
}  // namespace kest::service
