#pragma once
// The command bytes of the languages printed from a rendered sheet picture (DP, ESC, ESC-HPRT).

#include <cstdint>
#include <string>

#include "engine/lfx/loaded_template.h"
#include "label/call/print_outcome.h"
#include "label/encoders/printer_languages.h"

namespace orvane {

// The sheet rendered and encoded as one picture of the language, with the DP tag commands; the
// ESC streams refuse a tag write before anything is rendered. `output` is replaced on success.
// Runs in an open print call.
PrintOutcome PrintSheetPicture(LoadedTemplate& loaded, const PrinterLanguage& language, int32_t printDefault,
                               int32_t copies, const char* data, int32_t dataLength, std::string& output);

}  // namespace orvane
