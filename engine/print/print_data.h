#pragma once
// The JSON data of one print call.

#include <json/value.h>

#include <cstdint>

namespace orvane {

// An absent or empty text (null, or a length below 1) gives a null record; false for text that
// is not JSON. Only the first values the print call reads are parsed (PrintCallLimits::dataValues);
// a cut is reported to the call.
bool ParsePrintData(const char* data, int32_t length, Json::Value& out);

}  // namespace orvane
