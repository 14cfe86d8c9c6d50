#pragma once
// Reading the template's RFID content and evaluating its tag data for a print call.

#include <cstdint>
#include <string>

#include "label/rfid/rfid_content.h"

namespace orvane {

// Resets every field, then reads the JSON object; true and enabled when it holds an integer
// "mimeType" and a string "text".
bool ParseRfidContent(const char* bytes, int32_t length, RfidContent& content);

// The tag data for one print record (UTF-8 JSON text, null or an object): through the format rule,
// else the record member named by dataSource, else the fixed text. With useDefault a rule or member
// that yields nothing falls back to the fixed text. False, out empty, when no data result or hex data
// are not an even count of hexadecimal digits.
bool EvaluateRfidContent(const RfidContent& content, bool useDefault, const char* data, int32_t length,
                         std::string& out);

}  // namespace orvane
