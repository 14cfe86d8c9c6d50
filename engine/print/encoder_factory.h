#pragma once
// The encoder object of a printer command language.

#include <cstdint>
#include <memory>

#include "engine/print/printer_language.h"

namespace orvane {

class BaseEncoder;
class KPaper;

// Constructed with (paper, copies, printerSetup); null for a language printed from a sheet
// picture (DP, ESC, ESC-HPRT), which has no encoder object.
std::unique_ptr<BaseEncoder> MakeEncoder(PrinterLanguage language, const KPaper& paper, int32_t copies,
                                         int32_t printerSetup);

}  // namespace orvane
