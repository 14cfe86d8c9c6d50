/*
 * Chooses the concrete encoder class for a printer language and hands it over as an owned
 * BaseEncoder. Five languages are built here and the rest go on to MakeLineLanguageEncoder, whose
 * result, null included, is returned unchanged.
 */
#include "engine/print/encoder_factory.h"

#include "engine/print/line_language_encoders.h"
#include "label/encoders/ipl_encoder.h"
#include "label/encoders/ppla_encoder.h"
#include "label/encoders/pplb_encoder.h"
#include "label/encoders/sbpl_encoder.h"
#include "label/encoders/zpl_encoder.h"

namespace orvane {

std::unique_ptr<BaseEncoder> MakeEncoder(PrinterLanguage language, const KPaper& paper, int32_t copies,
                                         int32_t printerSetup) {
  switch (language) {
    case PrinterLanguage::kZpl:
      return std::make_unique<ZPLEncoder>(paper, copies, printerSetup);
    case PrinterLanguage::kIpl:
      return std::make_unique<IPLEncoder>(paper, copies, printerSetup);
    case PrinterLanguage::kSbpl:
      return std::make_unique<SBPLEncoder>(paper, copies, printerSetup);
    case PrinterLanguage::kPpla:
      return std::make_unique<PPLAEncoder>(paper, copies, printerSetup);
    case PrinterLanguage::kPplb:
      return std::make_unique<PPLBEncoder>(paper, copies, printerSetup);
    default:
      // kDp, kEsc and kEscHprt also end up here and come back null, so a caller must test the
      // pointer before using it.
      return MakeLineLanguageEncoder(language, paper, copies, printerSetup);
  }
}

}  // namespace orvane
