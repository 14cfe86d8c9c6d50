#pragma once
// Scratch store of named values that format rules and label scripts use while one record is bound.

#include <cstdint>
#include <string>

namespace orvane {

class LuaData {
 public:
  virtual ~LuaData() = default;
  virtual bool Clear() = 0;
  // False when the key is null or empty or the value is null; an empty value is stored.
  virtual bool SetValue(const char* key, const char* value) = 0;
  // False, output unchanged, when the key is null, empty or absent.
  virtual bool GetValue(const char* key, std::string& value) = 0;
  // The store's moment formatted as UTF-8.
  virtual bool FormatDate(const char* format, std::string& out) = 0;
  // Seconds since 1970-01-01 UTC of the moment the store was made.
  virtual int64_t GetTime() = 0;
  // Sub-second ticks of that moment.
  virtual int32_t GetTicks() = 0;
};

}  // namespace orvane
