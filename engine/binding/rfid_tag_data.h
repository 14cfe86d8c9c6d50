#pragma once
// The tag data of one print call, bound from its record into the template's RFID content.

#include <cstdint>
#include <string>

#include "label/rfid/rfid_content.h"

namespace orvane {

// The tag data for one print record (UTF-8 JSON text, null or an object): through the format rule,
// else the record member named by dataSource, else the fixed text. With useDefault a rule or member
// that yields nothing falls back to the fixed text. False, out empty, when no data result or hex data
// are not an even count of hexadecimal digits.
bool EvaluateRfidContent(const RfidContent& content, bool useDefault, const char* data, int32_t length,
                         std::string& out);

}  // namespace orvane
