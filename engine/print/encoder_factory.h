#pragma once
// The encoder object of a printer command language.

#include <cstdint>
#include <memory>

#include "engine/print/printer_language.h"

namespace orvane {

class BaseEncoder;
class KPaper;

// Constructed with (paper, copies, printerSetup); null for a language printed from a sheet
// picture and for a language whose encoder is not part of the library yet.
std::unique_ptr<BaseEncoder> MakeEncoder(PrinterLanguage language, const KPaper& paper, int32_t copies,
                                         int32_t printerSetup);

}  // namespace orvane
