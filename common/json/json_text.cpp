/*
 * Parses and writes JSON text through JsonCpp, reporting malformed or too deeply nested input as
 * false with a null value.
 */
#include "common/json/json_text.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <memory>

bool ParseJsonText(const char* text, size_t length, Json::Value& value) {
  value = Json::Value();
  if (text == nullptr) return false;
  Json::CharReaderBuilder builder;
  // Comments in the text are not stored in the value, so StyledJsonText does not write them back.
  builder["collectComments"] = false;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  try {
    if (reader->parse(text, text + length, &value, &errors)) return true;
  } catch (const std::exception&) {
    // JsonCpp throws when the nesting exceeds its stack limit.
  }
  // Drops whatever was parsed before the error.
  value = Json::Value();
  return false;
}

std::string StyledJsonText(const Json::Value& value) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  Json::StyledWriter writer;
  return writer.write(value);
#pragma GCC diagnostic pop
}
