#pragma once
// The data store of one record's evaluation: named UTF-8 values and the moment the store was made.

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "common/datetime/date_time.h"
#include "label/data/lua_data.h"

namespace orvane {

class LuaDataMap : public LuaData {
 public:
  // What the values of one store may take together: their names and texts, and a fixed amount
  // per entry for the map itself. A value that would go beyond is refused.
  static constexpr size_t kCapacityBytes = size_t{16} << 20;
  static constexpr size_t kEntryOverheadBytes = 64;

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
  std::map<std::string, std::string, std::less<>> values_;
  size_t usedBytes_ = 0;
};

}  // namespace orvane
