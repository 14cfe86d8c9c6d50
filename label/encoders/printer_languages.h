#pragma once
// The printer command languages by the names a template's page stores, and how each one's commands
// are made: by an encoder object, or from one rendered sheet picture.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orvane {

class BaseEncoder;
class KPaper;

// The picture a sheet-picture language writes of the whole rendered sheet.
enum class SheetPicture {
  kNone,         // an encoder language: no sheet picture
  kPrbuf,        // DP: the PRBUF picture inside the DP encoder's frame
  kEscRaster,    // ESC: ESC/POS raster bands
  kEscBitImage,  // ESC-HPRT: ESC bit images
};

// Constructed with (paper, copies, printerSetup).
using EncoderMaker = std::unique_ptr<BaseEncoder> (*)(const KPaper& paper, int32_t copies, int32_t printerSetup);

struct PrinterLanguage {
  std::u16string_view name;
  EncoderMaker makeEncoder;  // null for a sheet-picture language
  SheetPicture sheetPicture;

  bool IsSheetPicture() const { return sheetPicture != SheetPicture::kNone; }
};

// By name without regard to case; any other name, the empty one included, is ZPL.
const PrinterLanguage& PrinterLanguageOf(const std::u16string& name);

// The language's encoder object, constructed with (paper, copies, printerSetup); null for a
// language printed from a sheet picture (DP, ESC, ESC-HPRT), which has no encoder object.
std::unique_ptr<BaseEncoder> MakeEncoder(const PrinterLanguage& language, const KPaper& paper, int32_t copies,
                                         int32_t printerSetup);

}  // namespace orvane
