/*
 * Initialises GoogleTest and then the graphics before any test runs.
 */
#include <gtest/gtest.h>

#include "platform/gfx/graphics_init.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  kest::gfx::InitGraphics();
  return RUN_ALL_TESTS();
}
