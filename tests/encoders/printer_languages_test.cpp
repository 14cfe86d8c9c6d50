/*
 * Checks the lookup from a printer-language name to its entry: the name is found in any mix of
 * cases and comes back in its upper-case spelling, and a name that is not known, the empty one
 * included, gives ZPL.
 */
#include "label/encoders/printer_languages.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(PrinterLanguage, NamesMapWithoutRegardToCaseAndEverythingElseIsZpl) {
  struct Case {
    const char16_t* name;
    std::u16string_view language;
  };
  for (const Case& c : {Case{u"ZPL", u"ZPL"}, Case{u"zpl", u"ZPL"}, Case{u"", u"ZPL"}, Case{u"NoSuchLanguage", u"ZPL"},
                        Case{u"CPCL", u"CPCL"}, Case{u"cpcl-hm", u"CPCL-HM"}, Case{u"CPCL-HM-A300S", u"CPCL-HM-A300S"},
                        Case{u"cpcl-sp-t11/l21", u"CPCL-SP-T11/L21"}, Case{u"CPCL-ZPRT-ZR138", u"CPCL-ZPRT-ZR138"},
                        Case{u"CPCL-IZM-ID332", u"CPCL-IZM-ID332"}, Case{u"Tspl-Gp-3120tu", u"TSPL-GP-3120TU"},
                        Case{u"sbpl", u"SBPL"}, Case{u"PPLE", u"PPLE"}, Case{u"ipl", u"IPL"}, Case{u"dp", u"DP"},
                        Case{u"ESC", u"ESC"}, Case{u"esc-hprt", u"ESC-HPRT"}, Case{u"ESC-HPRT ", u"ZPL"}}) {
    // The last case shows that a name is neither trimmed nor matched by its start: "ESC-HPRT "
    // with a trailing space is ZPL, not ESC-HPRT or ESC. The failure message carries the length of
    // the name, since a narrow stream does not print char16_t text.
    EXPECT_EQ(orvane::PrinterLanguageOf(c.name).name, c.language) << std::u16string(c.name).size();
  }
  EXPECT_EQ(orvane::PrinterLanguageOf(u"DP").sheetPicture, orvane::SheetPicture::kPrbuf);
  EXPECT_EQ(orvane::PrinterLanguageOf(u"ESC").sheetPicture, orvane::SheetPicture::kEscRaster);
  EXPECT_EQ(orvane::PrinterLanguageOf(u"ESC-HPRT").sheetPicture, orvane::SheetPicture::kEscBitImage);
  EXPECT_FALSE(orvane::PrinterLanguageOf(u"CPCL").IsSheetPicture());
}

}  // namespace
