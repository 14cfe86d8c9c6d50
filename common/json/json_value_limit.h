#pragma once
// Reading no more of a JSON text than a number of values: a print call's data may be megabytes of
// tiny values, each of which costs a parsed tree about a hundred bytes.

#include <json/value.h>

#include <cstddef>
#include <string_view>

namespace orvane {

// The part of `text` that holds its first `maxValues` values (each object, array, string, number,
// true, false and null counts one; member names do not): text up to the end of the last whole value
// of the innermost open object or array, with the brackets that close what is open. The whole text
// when it holds no more (or is not JSON enough to tell).
struct JsonValuePrefix {
  size_t length = 0;    // bytes of the text kept
  std::string closing;  // "]" and "}" that close the containers open at length
  bool cut = false;     // values after the first maxValues are left out
};
JsonValuePrefix FirstJsonValues(std::string_view text, size_t maxValues);

// ParseJsonBytes of FirstJsonValues(text, maxValues); cut tells whether values were left out.
bool ParseFirstJsonValues(const char* data, size_t length, size_t maxValues, Json::Value& out, bool& cut);

}  // namespace orvane
