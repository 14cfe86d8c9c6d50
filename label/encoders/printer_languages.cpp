/*
 * Finds the table row for a stored language name and builds the encoder that row calls for. A
 * caller looks the row up with PrinterLanguageOf, then passes it to MakeEncoder with the paper,
 * copies and printer setup. Rows without a maker carry a sheet picture kind instead, so a null
 * encoder sends the caller to the row's sheetPicture. The table is constant, so returned
 * references stay valid and lookups need no lock.
 */
#include "label/encoders/printer_languages.h"

#include "label/encoders/cpcl/cpcl_variants.h"
#include "label/encoders/ipl/ipl_encoder.h"
#include "label/encoders/ppl/ppla_encoder.h"
#include "label/encoders/ppl/pplb_encoder.h"
#include "label/encoders/ppl/pple_encoder.h"
#include "label/encoders/sbpl/sbpl_encoder.h"
#include "label/encoders/tspl/tspl_encoder.h"
#include "label/encoders/zpl/zpl_encoder.h"
#include "platform/codepage/compare.h"

namespace orvane {

namespace {

// Gives every encoder class a plain function of one signature, whose address fits the EncoderMaker
// field of the constant table.
template <typename Encoder>
std::unique_ptr<BaseEncoder> Make(const KPaper& paper, int32_t copies, int32_t printerSetup) {
  return std::make_unique<Encoder>(paper, copies, printerSetup);
}

// The first entry is the language of every name the table does not list.
constexpr PrinterLanguage kLanguages[] = {
    {u"ZPL", Make<ZPLEncoder>, SheetPicture::kNone},
    {u"SBPL", Make<SBPLEncoder>, SheetPicture::kNone},
    {u"PPLA", Make<PPLAEncoder>, SheetPicture::kNone},
    {u"PPLB", Make<PPLBEncoder>, SheetPicture::kNone},
    {u"PPLE", Make<PPLEEncoder>, SheetPicture::kNone},
    {u"IPL", Make<IPLEncoder>, SheetPicture::kNone},
    {u"CPCL", Make<CPCLEncoder>, SheetPicture::kNone},
    {u"CPCL-HM", Make<CPCLEncoderHPRT>, SheetPicture::kNone},
    {u"CPCL-HM-A300S", Make<CPCLEncoderHPRT_A300S>, SheetPicture::kNone},
    {u"CPCL-SP-T11/L21", Make<CPCLEncoderSPRT>, SheetPicture::kNone},
    {u"CPCL-ZICOX-CC3", Make<CPCLEncoderZICOX>, SheetPicture::kNone},
    {u"CPCL-IZM-ID332", Make<CPCLEncoderID322>, SheetPicture::kNone},
    {u"CPCL-ZPRT", Make<CPCLEncoderZPRT>, SheetPicture::kNone},
    {u"CPCL-ZPRT-ZR138", Make<CPCLEncoderZPRT_ZR138>, SheetPicture::kNone},
    {u"TSPL", Make<TSPLEncoder>, SheetPicture::kNone},
    {u"TSPL-SP-T11/L21", Make<TSPLEncoderSPRT>, SheetPicture::kNone},
    {u"TSPL-GP-3120TU", Make<TSPLEncoderGPRT>, SheetPicture::kNone},
    {u"TSPL-HP-HT300", Make<TSPLEncoderHPRT>, SheetPicture::kNone},
    {u"DP", nullptr, SheetPicture::kPrbuf},
    {u"ESC", nullptr, SheetPicture::kEscRaster},
    {u"ESC-HPRT", nullptr, SheetPicture::kEscBitImage},
};

}  // namespace

const PrinterLanguage& PrinterLanguageOf(const std::u16string& name) {
  // Only a whole name matches, so a longer variant never falls back to its prefix: "cpcl-hm" (7
  // characters) passes over "CPCL" (4) and stops at "CPCL-HM", not at "CPCL-HM-A300S".
  for (const PrinterLanguage& language : kLanguages)
    if (language.name.size() == name.size() && kest::codepage::EqualsIgnoringCase(language.name, name))
      return language;
  return kLanguages[0];
}

std::unique_ptr<BaseEncoder> MakeEncoder(const PrinterLanguage& language, const KPaper& paper, int32_t copies,
                                         int32_t printerSetup) {
  return language.makeEncoder ? language.makeEncoder(paper, copies, printerSetup) : nullptr;
}

}  // namespace orvane
