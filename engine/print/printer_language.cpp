/*
 * Translates the language name of a page into an enumerator by a linear search of a fixed table,
 * and tells which languages are printed as a picture. ZPL has no row of its own because it is the
 * result of every miss, so a misspelt name prints as ZPL and raises no error.
 */
#include "engine/print/printer_language.h"

#include <iterator>
#include <string_view>

#include "platform/codepage/compare.h"

namespace orvane {

namespace {

struct LanguageName {
  std::u16string_view name;
  PrinterLanguage language;
};

// Whole names are compared, so a short name may stand before a longer one that begins with it.
constexpr LanguageName kLanguageNames[] = {
    {u"SBPL", PrinterLanguage::kSbpl},
    {u"PPLA", PrinterLanguage::kPpla},
    {u"PPLB", PrinterLanguage::kPplb},
    {u"PPLE", PrinterLanguage::kPple},
    {u"IPL", PrinterLanguage::kIpl},
    {u"CPCL", PrinterLanguage::kCpcl},
    {u"CPCL-HM", PrinterLanguage::kCpclHprt},
    {u"CPCL-HM-A300S", PrinterLanguage::kCpclHprtA300s},
    {u"CPCL-SP-T11/L21", PrinterLanguage::kCpclSprt},
    {u"CPCL-ZICOX-CC3", PrinterLanguage::kCpclZicox},
    {u"CPCL-IZM-ID332", PrinterLanguage::kCpclId322},
    {u"CPCL-ZPRT", PrinterLanguage::kCpclZprt},
    {u"CPCL-ZPRT-ZR138", PrinterLanguage::kCpclZprtZr138},
    {u"TSPL", PrinterLanguage::kTspl},
    {u"TSPL-SP-T11/L21", PrinterLanguage::kTsplSprt},
    {u"TSPL-GP-3120TU", PrinterLanguage::kTsplGprt},
    {u"TSPL-HP-HT300", PrinterLanguage::kTsplHprt},
    {u"DP", PrinterLanguage::kDp},
    {u"ESC", PrinterLanguage::kEsc},
    {u"ESC-HPRT", PrinterLanguage::kEscHprt},
};

}  // namespace

PrinterLanguage PrinterLanguageOf(const std::u16string& name) {
  // The length test rules out prefixes: "cpcl-hm" has 7 characters, so it passes over "CPCL" with
  // 4 and matches "CPCL-HM".
  for (const LanguageName& entry : kLanguageNames)
    if (entry.name.size() == name.size() && kest::codepage::EqualsIgnoringCase(entry.name, name))
      return entry.language;
  return PrinterLanguage::kZpl;
}

// A new picture language has to be listed here as well, or it is sent to MakeEncoder like the
// others.
bool IsSheetPictureLanguage(PrinterLanguage language) {
  return language == PrinterLanguage::kDp || language == PrinterLanguage::kEsc ||
         language == PrinterLanguage::kEscHprt;
}

}  // namespace orvane
