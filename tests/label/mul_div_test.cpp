/*
 * Checks orvane::MulDiv against a table of products, quotients and failures.
 */
#include <gtest/gtest.h>

#include "label/element/dot_math.h"

namespace {

TEST(MulDiv, RoundsHalvesAwayFromZeroAndFailsAsWindowsDoes) {
  const struct {
    int32_t number, numerator, denominator, result;
  } cases[] = {
      {3, 203, 300, 2},   {1, 203, 300, 1},    {1, 1, 2, 1},          {-1, 1, 2, -1},   {3, 1, 2, 2},
      {-3, 1, 2, -2},     {5, -1, 2, -3},      {7, 1, -2, -4},        {-7, -1, -2, -4}, {1, 1, 3, 0},
      {4, 300, 0, -1},    {0x7fffffff, 2, 1, -1}, {0x40000000, 4, 2, -1}, {-0x40000000, 4, 2, -0x7fffffff - 1},
      {0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff},
  };
  // Failure returns -1, for a zero denominator or a result beyond 32 bits, but -1 * 1 / 2 also
  // gives -1. The product itself may exceed 32 bits.
  for (const auto& c : cases)
    EXPECT_EQ(orvane::MulDiv(c.number, c.numerator, c.denominator), c.result)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}

}  // namespace
