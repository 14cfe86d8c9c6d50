/*
 * Checks the conversion between int64 times and broken-down local time, including its limits and
 * the carrying of out-of-range fields, then the two running counters.
 */
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

namespace {

using namespace kest::clock;

TEST(Clock, LocalTimeRange) {
  LocalTime local;
  // Both limits belong to the range; one step beyond either is refused.
  EXPECT_TRUE(ToLocalTime(kMinTime, local));
  EXPECT_TRUE(ToLocalTime(kMaxTime, local));
  EXPECT_FALSE(ToLocalTime(kMaxTime + 1, local));
  EXPECT_FALSE(ToLocalTime(-1, local));
}

TEST(Clock, RoundTripAndNormalisation) {
  LocalTime local;
  local.year = 2024;
  local.monthIndex = 12;  // January of the next year
  local.day = 32;         // 1 February
  local.hour = 25;        // 01:00 on 2 February
  int64_t time = 0;
  ASSERT_TRUE(FromLocalTime(local, time));
  LocalTime back;
  ASSERT_TRUE(ToLocalTime(time, back));
  EXPECT_EQ(back.year, 2025);
  EXPECT_EQ(back.monthIndex, 1);
  EXPECT_EQ(back.day, 2);
  EXPECT_EQ(back.hour, 1);
  EXPECT_EQ(back.weekday, 0);  // a Sunday
  // Counted from zero: 31 days of January plus one.
  EXPECT_EQ(back.dayOfYear, 32);
  local.year = 1969;  // June 1969 with the fields above
  local.monthIndex = 5;
  EXPECT_FALSE(FromLocalTime(local, time));
  local.year = 3002;
  EXPECT_FALSE(FromLocalTime(local, time));
}

TEST(Clock, CountersAdvance) {
  const int64_t a = MonotonicNanoseconds();
  const int64_t b = MonotonicNanoseconds();
  // Equality is allowed because two quick reads can return the same value.
  EXPECT_LE(a, b);
  EXPECT_GT(CurrentTime(), 1700000000);
}

}  // namespace
