#pragma once
// Encoders of the PPLE, CPCL and TSPL language families, with their printer variants.

#include <cstdint>
#include <memory>

#include "engine/print/printer_language.h"

namespace orvane {

class BaseEncoder;
class KPaper;

// Null for a language outside these families.
std::unique_ptr<BaseEncoder> MakeLineLanguageEncoder(PrinterLanguage language, const KPaper& paper, int32_t copies,
                                                     int32_t printerSetup);

}  // namespace orvane
