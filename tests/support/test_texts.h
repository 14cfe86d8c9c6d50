#pragma once
// Texts and JSON values the tests compare with.

#include <gtest/gtest.h>
#include <json/value.h>

#include <string>

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"

namespace kest::test {

inline std::string Utf8(const std::u16string& text) {
  std::string out;
  WideToUtf8(text, out);
  return out;
}

// A text that is not JSON fails the test and gives a null value.
inline Json::Value ParseJson(const std::string& text) {
  Json::Value value;
  EXPECT_TRUE(orvane::ParseJsonBytes(text.data(), text.size(), value)) << text;
  return value;
}

}  // namespace kest::test
