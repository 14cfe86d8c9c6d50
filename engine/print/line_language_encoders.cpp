/*
 * Builds the encoder for the PPLE, CPCL and TSPL languages, one class for each printer variant.
 * The switch only picks a class; the shared template does the construction, so every variant gets
 * the same three arguments.
 */
#include "engine/print/line_language_encoders.h"

#include "label/encoders/cpcl_variants.h"
#include "label/encoders/pple_encoder.h"
#include "label/encoders/tspl_encoder.h"

namespace orvane {

namespace {

// Encoder must derive from BaseEncoder and be constructible from these three arguments; otherwise
// the instantiation does not compile.
template <typename Encoder>
std::unique_ptr<BaseEncoder> Make(const KPaper& paper, int32_t copies, int32_t printerSetup) {
  // The unique_ptr to the variant converts to one to the base here, so the object is later
  // destroyed through BaseEncoder.
  return std::make_unique<Encoder>(paper, copies, printerSetup);
}

}  // namespace

std::unique_ptr<BaseEncoder> MakeLineLanguageEncoder(PrinterLanguage language, const KPaper& paper, int32_t copies,
                                                     int32_t printerSetup) {
  switch (language) {
    case PrinterLanguage::kPple:
      return Make<PPLEEncoder>(paper, copies, printerSetup);
    case PrinterLanguage::kCpcl:
      return Make<CPCLEncoder>(paper, copies, printerSetup);
    case PrinterLanguage::kCpclHprt:
      return Make<CPCLEncoderHPRT>(paper, copies, printerSetup);
    case PrinterLanguage::kCpclHprtA300s:
      return Make<CPCLEncoderHPRT_A300S>(paper, copies, printerSetup);
    case PrinterLanguage::kCpclSprt:
      return Make<CPCLEncoderSPRT>(paper, copies, printerSetup);
    case PrinterLanguage::kCpclZicox:
      return Make<CPCLEncoderZICOX>(paper, copies, printerSetup);
    case PrinterLanguage::kCpclId322:
      return Make<CPCLEncoderID322>(paper, copies, printerSetup);
    case PrinterLanguage::kCpclZprt:
      return Make<CPCLEncoderZPRT>(paper, copies, printerSetup);
    case PrinterLanguage::kCpclZprtZr138:
      return Make<CPCLEncoderZPRT_ZR138>(paper, copies, printerSetup);
    case PrinterLanguage::kTspl:
      return Make<TSPLEncoder>(paper, copies, printerSetup);
    case PrinterLanguage::kTsplSprt:
      return Make<TSPLEncoderSPRT>(paper, copies, printerSetup);
    case PrinterLanguage::kTsplGprt:
      return Make<TSPLEncoderGPRT>(paper, copies, printerSetup);
    case PrinterLanguage::kTsplHprt:
      return Make<TSPLEncoderHPRT>(paper, copies, printerSetup);
    // MakeEncoder handles its own five languages before calling here, so a null that reaches its
    // caller means a sheet-picture language or an enumerator that has no case in either switch.
    default:
      return nullptr;
  }
}

}  // namespace orvane
