#pragma once
// The data store of one record's evaluation: named UTF-8 values and the moment the store was made.

#include <map>
#include <string>

#include "common/datetime/date_time.h"
#include "label/data/lua_data.h"

namespace orvane {

class LuaDataMap : public LuaData {
 public:
  // Takes the current local time; it stays the same for the store's whole life.
  LuaDataMap();

  bool Clear() override;
  bool SetValue(const char* key, const char* value) override;
  bool GetValue(const char* key, std::string& value) override;
  // Chinese names ("zh-ch").
  bool FormatDate(const char* format, std::string& out) override;
  int64_t GetTime() override;
  int32_t GetTicks() override;

 private:
  DateTime time_;
  std::map<std::string, std::string> values_;
};

}  // namespace orvane
