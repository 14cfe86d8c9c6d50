#pragma once
// JSON text in and out through JsonCpp, without exceptions.

#include <json/value.h>

#include <cstddef>
#include <string>

// Parses one JSON text; false (value null) for text that does not parse or nests too deep.
bool ParseJsonText(const char* text, size_t length, Json::Value& value);

// The styled writer's form: indented by three blanks, ending in a line feed.
std::string StyledJsonText(const Json::Value& value);
