/*
 * Holds named values in an ordered map and keeps usedBytes_ equal to the names, texts and fixed
 * overhead of its entries. SetValue checks the capacity before it touches the map, so a refused
 * value changes nothing.
 */
#include "label/data/lua_data_map.h"

#include <cstring>
#include <string_view>

#include "label/call/print_call.h"

namespace orvane {

LuaDataMap::LuaDataMap() {
  time_.SetNow();
}

bool LuaDataMap::Clear() {
  values_.clear();
  usedBytes_ = 0;
  return true;
}

bool LuaDataMap::SetValue(const char* key, const char* value) {
  if (key == nullptr || *key == 0 || value == nullptr) return false;
  const size_t keyBytes = std::strlen(key);
  const size_t valueBytes = std::strlen(value);
  const auto found = values_.find(std::string_view(key, keyBytes));
  // Replacing a value gives back the old entry first: a 3-byte key with a 10-byte text frees 3 +
  // 10 + 64 = 77 bytes.
  const size_t freed = found == values_.end() ? 0 : keyBytes + found->second.size() + kEntryOverheadBytes;
  const size_t kept = usedBytes_ - freed;
  // Checked in two steps because the sizes are unsigned: the second subtraction cannot wrap once
  // the first test has shown that key and overhead fit.
  if (keyBytes + kEntryOverheadBytes > kCapacityBytes - kept ||
      valueBytes > kCapacityBytes - kept - keyBytes - kEntryOverheadBytes) {
    ReportDrop(DropKind::kStoreRefused, DropReason::kStoreCapacity);
    return false;
  }
  if (found != values_.end())
    found->second.assign(value, valueBytes);
  else
    values_.emplace(std::string(key, keyBytes), std::string(value, valueBytes));
  usedBytes_ = kept + keyBytes + valueBytes + kEntryOverheadBytes;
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
