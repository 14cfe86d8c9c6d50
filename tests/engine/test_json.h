#pragma once
// JSON values of test fixtures.

#include <gtest/gtest.h>
#include <json/value.h>

#include <string>

#include "common/json/json_bytes.h"

namespace orvane::testing {

// The parsed text; a test failure when it is no JSON.
inline Json::Value Parse(const std::string& text) {
  Json::Value value;
  EXPECT_TRUE(ParseJsonBytes(text.data(), text.size(), value)) << text;
  return value;
}

}  // namespace orvane::testing
