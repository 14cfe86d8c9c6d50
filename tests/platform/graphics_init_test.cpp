#include "platform/gfx/graphics_init.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

TEST(GraphicsInit, NumbersKeepTheCLocaleWhateverTheEnvironment) {
  // The test main has already created the application; a second call changes nothing.
  kest::gfx::InitGraphics();
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", 1.5);
  EXPECT_STREQ(text, "1.5");
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_STREQ(std::setlocale(LC_TIME, nullptr), "C");
}

}  // namespace
