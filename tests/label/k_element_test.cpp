/*
 * Pins down what a bare KElement does: bounds come back zeroed, SVG text is left untouched and the
 * constructor's second argument decides whether it is enabled.
 */
#include "label/element/k_element.h"

#include <gtest/gtest.h>

namespace {

using namespace orvane;

TEST(KElement, BaseSlotsAreEmpty) {
  KElement element(kKindBarcode2DGrid, 1);
  EXPECT_EQ(element.GetKind(), 17);
  EXPECT_TRUE(element.IsEnabled());
  // Non-zero at first, so the zeros show that GetDotBounds writes.
  KRect rect{1, 2, 3, 4};
  element.GetDotBounds(rect);
  EXPECT_EQ(rect, KRect{});
  rect = KRect{1, 2, 3, 4};
  element.Offset(5, 5);
  element.GetBounds(rect);
  EXPECT_EQ(rect, KRect{});
  std::string svg = "<svg>";
  element.WriteSvg(svg);
  EXPECT_EQ(svg, "<svg>");
  EXPECT_FALSE(KElement(kKindLine, 0).IsEnabled());
  EXPECT_TRUE(KElement(kKindLine, 2).IsEnabled());  // any non-zero byte enables
}

}  // namespace
