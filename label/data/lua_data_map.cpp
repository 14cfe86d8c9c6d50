#include "label/data/lua_data_map.h"

namespace orvane {

LuaDataMap::LuaDataMap() {
  time_.SetNow();
}

bool LuaDataMap::Clear() {
  values_.clear();
  return true;
}

bool LuaDataMap::SetValue(const char* key, const char* value) {
  if (key == nullptr || *key == 0 || value == nullptr) return false;
  values_.insert_or_assign(key, value);
  return true;
}

bool LuaDataMap::GetValue(const char* key, std::string& value) {
  if (key == nullptr || *key == 0) return false;
  const auto found = values_.find(key);
  if (found == values_.end()) return false;
  value = found->second;
  return true;
}

bool LuaDataMap::FormatDate(const char* format, std::string& out) {
  return time_.Format(format, "zh-ch", out);
}

int64_t LuaDataMap::GetTime() {
  return time_.time;
}

int32_t LuaDataMap::GetTicks() {
  return time_.ticks;
}

}  // namespace orvane
