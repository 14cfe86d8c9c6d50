/*
 * Keeps a test's values in a public map, so a test can fill or inspect it without going through
 * the interface. Time never advances: GetTime and FormatDate both use the moment given at
 * construction, which makes formatted dates predictable.
 */
#pragma once
// A data store for tests: named values in a map, a fixed moment, dates written as "<format>@<time>".

#include <map>
#include <string>

#include "label/data/lua_data.h"

namespace orvane::testing {

class FakeDataStore : public LuaData {
 public:
  explicit FakeDataStore(int64_t time = 1709618829) : time_(time) {}
  bool Clear() override {
    values.clear();
    return true;
  }
  bool SetValue(const char* key, const char* value) override {
    // An empty value is stored, unlike an empty key, so GetValue can succeed with an empty string.
    if (key == nullptr || *key == '\0' || value == nullptr) return false;
    values[key] = value;
    return true;
  }
  bool GetValue(const char* key, std::string& value) override {
    if (key == nullptr) return false;
    const auto it = values.find(key);
    // A missing key leaves the caller's string untouched.
    if (it == values.end()) return false;
    value = it->second;
    return true;
  }
  bool FormatDate(const char* format, std::string& out) override {
    if (format == nullptr || *format == '\0') return false;
    out = std::string(format) + "@" + std::to_string(time_);
    return true;
  }
  int64_t GetTime() override { return time_; }
  int32_t GetTicks() override { return 0; }

  std::map<std::string, std::string> values;

 private:
  int64_t time_;
};

}  // namespace orvane::testing
