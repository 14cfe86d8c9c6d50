#include "platform/gfx/matrix.h"

#include <gtest/gtest.h>

#include "platform/gfx/geometry.h"

namespace kest::gfx {
namespace {

void ExpectNear(PointF a, PointF b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
}

TEST(GfxMatrix, RotationIsClockwiseOnYDown) {
  Matrix m;
  m.Rotate(90);
  ExpectNear(m.Map({1, 0}), {0, 1});  // +x turns to +y (down)
  EXPECT_EQ(m.Map({3, 0}), (PointF{0, 3}));  // quarter turns are exact
}

TEST(GfxMatrix, PrependAppliesFirstAppendLast) {
  Matrix pre;
  pre.Translate(10, 0);
  pre.Scale(2, 2);  // prepend: scale first, then translate
  ExpectNear(pre.Map({1, 1}), {12, 2});
  Matrix app;
  app.Translate(10, 0);
  app.Scale(2, 2, MatrixOrder::Append);  // translate first, then scale
  ExpectNear(app.Map({1, 1}), {22, 2});
}

TEST(GfxMatrix, RotateAtKeepsCentreAndShearAndInvert) {
  Matrix m;
  m.RotateAt(90, {5, 5});
  ExpectNear(m.Map({5, 5}), {5, 5});
  ExpectNear(m.Map({6, 5}), {5, 6});
  Matrix s;
  s.Shear(0.5f, 0);
  ExpectNear(s.Map({0, 2}), {1, 2});
  Matrix t;
  t.Translate(3, 4);
  t.Rotate(30);
  t.Scale(2, 0.5f);
  Matrix inv = t;
  ASSERT_TRUE(inv.Invert());
  ExpectNear(inv.Map(t.Map({7, -3})), {7, -3});
  Matrix singular(0, 0, 0, 0, 1, 1);
  EXPECT_FALSE(singular.Invert());
  EXPECT_EQ(singular, Matrix(0, 0, 0, 0, 1, 1));
}

TEST(GfxColor, ColorRefAndLuminance) {
  EXPECT_EQ(ColorRefToArgb(0x000000FF), 0xFFFF0000u);  // red in the low byte
  EXPECT_EQ(ColorRefToArgb(0x00FF0000), 0xFF0000FFu);
  EXPECT_EQ(ColorRefToArgb(-1), kOpaqueWhite);
  EXPECT_EQ(Luminance(255, 255, 255), 255);
  EXPECT_EQ(Luminance(0, 0, 0), 0);
  EXPECT_EQ(Luminance(255, 0, 0), 76);  // (76245 + 500) / 1000
  EXPECT_EQ(Luminance(0x80FF0000u), 76);  // alpha ignored
}

}  // namespace
}  // namespace kest::gfx
