#pragma once
// The printer command bytes of one sheet: the records of the print call's data placed in the
// sheet's cells, each bound and handed to the encoder of the page's language.

#include <json/value.h>

#include <cstdint>
#include <string>

#include "engine/lfx/loaded_template.h"
#include "label/call/print_outcome.h"
#include "label/encoders/printer_languages.h"

namespace orvane {

// What every command printing checks first: at least one copy, something to print and JSON data
// (parsed into records). Status 0 when the request may go on.
PrintOutcome CheckCommandRequest(const LoadedTemplate& loaded, int32_t copies, const char* data, int32_t dataLength,
                                 Json::Value& records);

// The sheet's commands in a language with an encoder object, from the request CheckCommandRequest
// accepted; `output` is replaced on success. Runs in an open print call.
PrintOutcome EncodeSheetCommands(LoadedTemplate& loaded, const PrinterLanguage& language, int32_t printDefault,
                                 int32_t copies, const char* data, int32_t dataLength, Json::Value& records,
                                 std::string& output);

}  // namespace orvane
