#pragma once
// The RFID content block of a template: what the tag gets and how it is written.

#include <cstdint>

#include "label/rfid/rfid_content.h"

namespace orvane {

// Resets every field, then reads the JSON object; true and enabled when it holds an integer
// "mimeType" and a string "text".
bool ParseRfidContent(const char* bytes, int32_t length, RfidContent& content);

}  // namespace orvane
