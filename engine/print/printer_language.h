#pragma once
// The printer command language a template's page names, and how its commands are made.

#include <string>

namespace orvane {

enum class PrinterLanguage {
  kZpl,
  kSbpl,
  kPpla,
  kPplb,
  kPple,
  kIpl,
  kCpcl,
  kCpclHprt,
  kCpclHprtA300s,
  kCpclSprt,
  kCpclZicox,
  kCpclId322,
  kCpclZprt,
  kCpclZprtZr138,
  kTspl,
  kTsplSprt,
  kTsplGprt,
  kTsplHprt,
  kDp,       // a sheet picture with the DP encoder
  kEsc,      // ESC/POS raster of the sheet picture
  kEscHprt,  // ESC bit images of the sheet picture
};

// By name without regard to case; any other name, the empty one included, is ZPL.
PrinterLanguage PrinterLanguageOf(const std::u16string& name);

// The languages printed from a rendered sheet picture rather than by an encoder object.
bool IsSheetPictureLanguage(PrinterLanguage language);

}  // namespace orvane
