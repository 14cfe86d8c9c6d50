/*
 * Checks the text form of saved printer settings: a header line with a version, one line for each
 * option and a closing "end" line. What is serialised must parse back equal, and anything else is
 * refused with the output left as it was.
 */
#include "platform/spooler/printer_settings.h"

#include <gtest/gtest.h>

namespace kest::spooler {
namespace {

TEST(PrinterSettings, SerialisedSettingsReadBack) {
  PrinterSettings settings;
  // Spaces, a line break, a percent sign, non-ASCII text and an empty value are the cases that a
  // format of lines and escapes could garble.
  settings.options = {{"media", "iso_a4_210x297mm"}, {"printer-info", "标签 printer\nline %2"}, {"empty", ""}};
  const std::string bytes = SerializePrinterSettings(settings);
  EXPECT_TRUE(bytes.starts_with("KestPrinterSettings 1\n"));
  PrinterSettings back;
  ASSERT_TRUE(ParsePrinterSettings(bytes, back));
  EXPECT_EQ(back.options, settings.options);
  // The target still holds three options here, so parsing an empty set must clear them.
  ASSERT_TRUE(ParsePrinterSettings(SerializePrinterSettings(PrinterSettings{}), back));
  EXPECT_TRUE(back.options.empty());
}

TEST(PrinterSettings, OnlyOurCurrentFormatIsAccepted) {
  PrinterSettings settings;
  settings.options = {{"media", "a4"}};
  // Cutting 1 byte from the end removes the last line break; cutting 4 removes the whole "end"
  // line.
  const std::string good = SerializePrinterSettings(settings);
  const std::string refused[] = {
      "",
      "KestPrinterSettings 2\nmedia a4\nend\n",  // another version
      good.substr(0, good.size() - 1),           // cut short
      good.substr(0, good.size() - 4),
      std::string("\x9c\x00\x44\x06", 4) + good,  // a Windows DEVMODE blob or anything else
      "KestPrinterSettings 1\nmedia\nend\n",      // line without a value
      "KestPrinterSettings 1\nmedia a%4\nend\n",  // broken escape
  };
  for (const std::string& bytes : refused) {
    PrinterSettings out;
    out.options = {{"keep", "me"}};
    EXPECT_FALSE(ParsePrinterSettings(bytes, out)) << bytes;
    EXPECT_EQ(out.options.size(), 1u);
  }
}

}  // namespace
}  // namespace kest::spooler
