/*
 * Exercises LuaDataMap as a bounded store of strings and as a fixed clock. Values go in through
 * SetValue and come back through GetValue, with refusals reported as false; the byte budget is
 * shared by all entries of a map and is given back by replacing a value or by Clear. The date
 * functions work from one moment taken when the map is made.
 */
#include "label/data/lua_data_map.h"

#include <gtest/gtest.h>

#include <ctime>
#include <thread>

namespace {

TEST(LuaDataMap, SetAndGet) {
  orvane::LuaDataMap map;
  orvane::LuaData& data = map;
  EXPECT_TRUE(data.SetValue("a", "1"));
  EXPECT_TRUE(data.SetValue("a", "2"));
  EXPECT_TRUE(data.SetValue("A", "upper"));
  EXPECT_TRUE(data.SetValue("empty", ""));
  std::string value;
  ASSERT_TRUE(data.GetValue("a", value));
  EXPECT_EQ(value, "2");
  ASSERT_TRUE(data.GetValue("A", value));
  EXPECT_EQ(value, "upper");  // keys differ by case
  ASSERT_TRUE(data.GetValue("empty", value));
  EXPECT_EQ(value, "");
  ASSERT_TRUE(data.SetValue("名称", "值"));
  ASSERT_TRUE(data.GetValue("名称", value));
  EXPECT_EQ(value, "值");
}

TEST(LuaDataMap, ValuesBeyondTheCapacityAreRefused) {
  orvane::LuaDataMap map;
  constexpr size_t kCapacity = orvane::LuaDataMap::kCapacityBytes;
  const std::string quarter(kCapacity / 4, 'x');
  for (const char* key : {"a", "b", "c"}) ASSERT_TRUE(map.SetValue(key, quarter.c_str())) << key;
  EXPECT_FALSE(map.SetValue("d", quarter.c_str()));  // the entries' own bytes leave no room
  std::string value;
  EXPECT_FALSE(map.GetValue("d", value));
  ASSERT_TRUE(map.GetValue("a", value));
  EXPECT_EQ(value.size(), quarter.size());
  // Replacing a value frees what it held; small values still fit.
  EXPECT_TRUE(map.SetValue("a", "small"));
  // Fits only because the old quarter held by "a" was given back; otherwise the map would be as
  // full as at the first refusal.
  EXPECT_TRUE(map.SetValue("d", quarter.c_str()));
  // Many small entries are bounded as well, by their overhead.
  orvane::LuaDataMap keys;
  // The loop ends only when a key is refused. Empty values still cost their key and a fixed
  // overhead, so the count stays below capacity divided by overhead.
  size_t stored = 0;
  while (keys.SetValue(std::to_string(stored).c_str(), "")) ++stored;
  EXPECT_LT(stored, kCapacity / orvane::LuaDataMap::kEntryOverheadBytes);
  EXPECT_GT(stored, kCapacity / orvane::LuaDataMap::kEntryOverheadBytes / 2);
  EXPECT_TRUE(keys.Clear());
  EXPECT_TRUE(keys.SetValue("again", quarter.c_str()));
}

TEST(LuaDataMap, RefusalsChangeNothing) {
  orvane::LuaDataMap map;
  EXPECT_FALSE(map.SetValue("", "x"));
  EXPECT_FALSE(map.SetValue(nullptr, "x"));
  EXPECT_FALSE(map.SetValue("k", nullptr));
  // A preset value shows that a failed read leaves the caller's string untouched.
  std::string value = "kept";
  EXPECT_FALSE(map.GetValue("k", value));
  EXPECT_FALSE(map.GetValue("", value));
  EXPECT_FALSE(map.GetValue(nullptr, value));
  EXPECT_EQ(value, "kept");
  EXPECT_TRUE(map.SetValue("k", "v"));
  EXPECT_TRUE(map.Clear());
  EXPECT_FALSE(map.GetValue("k", value));
  EXPECT_EQ(value, "kept");
}

TEST(LuaDataMap, DatesShowTheMomentTheMapWasMade) {
  // The two clock readings bracket the construction, so the test holds even if a second passes in
  // between.
  const int64_t before = std::time(nullptr);
  orvane::LuaDataMap map;
  const int64_t after = std::time(nullptr);
  EXPECT_GE(map.GetTime(), before);
  EXPECT_LE(map.GetTime(), after);
  EXPECT_GE(map.GetTicks(), 0);
  EXPECT_LT(map.GetTicks(), 10000000);

  DateTime expected;
  ASSERT_TRUE(expected.SetTime(map.GetTime()));
  std::string wanted;
  ASSERT_TRUE(expected.Format("yyyy年MMMM d日 dddd HH:mm:ss tt", "zh-ch", wanted));
  std::string first;
  ASSERT_TRUE(map.FormatDate("yyyy年MMMM d日 dddd HH:mm:ss tt", first));
  EXPECT_EQ(first, wanted);  // Chinese names

  // Longer than one second, so a map that read the clock again would format a different ss.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  std::string second;
  ASSERT_TRUE(map.FormatDate("yyyy年MMMM d日 dddd HH:mm:ss tt", second));
  EXPECT_EQ(second, first);
  std::string fraction;
  ASSERT_TRUE(map.FormatDate("fffffff", fraction));
  // Ticks are ten-millionths of a second, which is why seven f digits give the same number; stoi
  // drops the leading zeros.
  EXPECT_EQ(std::stoi(fraction), map.GetTicks());
  // An unclosed quote makes the format invalid.
  EXPECT_FALSE(map.FormatDate("'open", fraction));
}

}  // namespace
