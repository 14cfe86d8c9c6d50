#pragma once
// JSON reading and writing that never throws: bytes from outside in, styled text out.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvane {

// Parses `length` bytes (no terminator needed); false for text that is not JSON.
bool ParseJsonBytes(const char* data, size_t length, Json::Value& out);

// True with the value when `value` holds an integer (not a real) that fits int32.
bool JsonInt32(const Json::Value& value, int32_t& out);

// The styled writer's text: three-space indentation, ended by a line feed.
std::string WriteStyledJson(const Json::Value& value);
// The compact writer's text: one line, members in name order, ended by a line feed.
std::string WriteCompactJson(const Json::Value& value);

}  // namespace orvane
