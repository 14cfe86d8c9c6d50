#include "platform/gfx/matrix.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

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

// The affine map written out in full: x*m11 + y*m21 + dx, summed in double as the matrix defines it.
PointF FullMap(const Matrix& m, PointF p) {
  return {float(double(p.x) * m.M11() + double(p.y) * m.M21() + m.Dx()),
          float(double(p.x) * m.M12() + double(p.y) * m.M22() + m.Dy())};
}

// The same float, bit for bit; any two NaN where two NaN meet in a sum, since which of them the sum keeps
// depends on the operand order the compiler picks.
bool SameFloat(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) || (std::isnan(a) && std::isnan(b));
}

// Every point TransformPoints gives equals FullMap of the original, bit for bit (NaN aside, see SameFloat).
void ExpectFullMap(const Matrix& m, const std::vector<PointF>& points) {
  std::vector<PointF> moved = points;
  m.TransformPoints(moved);
  for (size_t i = 0; i < points.size(); ++i) {
    const PointF want = FullMap(m, points[i]);
    ASSERT_TRUE(SameFloat(moved[i].x, want.x) && SameFloat(moved[i].y, want.y))
        << "point (" << points[i].x << ", " << points[i].y << ") through (" << m.M11() << ' ' << m.M12() << ' '
        << m.M21() << ' ' << m.M22() << ' ' << m.Dx() << ' ' << m.Dy() << ") gives (" << moved[i].x << ", "
        << moved[i].y << "), not (" << want.x << ", " << want.y << ")";
  }
}

float FromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

TEST(GfxMatrix, TransformPointsOfATranslationIsTheFullMapBitForBit) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kMax = std::numeric_limits<float>::max();
  constexpr float kMin = std::numeric_limits<float>::min();
  constexpr float kTiny = std::numeric_limits<float>::denorm_min();
  const std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, -2.5f, 0.5f, 16777216.0f, 16777215.0f,
                                     1.0000001f, 1e30f, -1e-30f, 3e38f, kMax, -kMax, kMin, -kMin, kTiny, -kTiny,
                                     FromBits(0x007FFFFF), kInf, -kInf, FromBits(0x7FC00000), FromBits(0xFFC01234),
                                     FromBits(0x7F800001)};
  // Offsets that land sums on ties, on zeros of either sign, on overflow and off every finite value.
  const std::vector<float> offsets = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 5.9604645e-8f, -16777216.0f, 1e30f,
                                      -1e-30f, kTiny, -kTiny, kMax, -123.75f, kInf, FromBits(0x7FC00000)};
  std::vector<PointF> points;
  for (float x : values)
    for (float y : values) points.push_back({x, y});
  std::vector<PointF> finite;
  for (PointF p : points)
    if (std::isfinite(p.x) && std::isfinite(p.y)) finite.push_back(p);
  std::vector<PointF> oneInfinite = finite;
  oneInfinite.insert(oneInfinite.begin() + 7, PointF{kInf, 3.0f});

  std::vector<Matrix> matrices;
  for (float dx : offsets)
    for (float dy : offsets) matrices.emplace_back(1.0f, 0.0f, 0.0f, 1.0f, dx, dy);
  // A -0 off the diagonal changes the sign of Map's zero products.
  for (const auto& [m12, m21] : {std::pair{-0.0f, 0.0f}, std::pair{0.0f, -0.0f}})
    for (float d : {0.0f, -0.0f, 2.0f}) matrices.emplace_back(1.0f, m12, m21, 1.0f, d, d);
  Matrix built;
  built.Translate(-12.0f, 7.0f);
  built.Translate(12.0f, -7.0f);
  matrices.push_back(built);

  for (const Matrix& m : matrices) {
    ExpectFullMap(m, points);
    ExpectFullMap(m, finite);
    ExpectFullMap(m, oneInfinite);
    for (PointF p : points) ExpectFullMap(m, {p});
  }
}

TEST(GfxMatrix, TransformPointsOfATranslationMatchesOverRandomFloats) {
  std::mt19937 random(20261227);
  std::uniform_int_distribution<std::uint32_t> bits;
  // Random bit patterns: every exponent, sign and subnormal, infinities and NaN now and then.
  auto anyFloat = [&] { return std::bit_cast<float>(bits(random)); };
  for (int round = 0; round < 200; ++round) {
    std::vector<PointF> points(512);
    for (PointF& p : points) p = {anyFloat(), anyFloat()};
    const bool finiteOnly = round % 2 == 0;
    if (finiteOnly)
      for (PointF& p : points)
        while (!std::isfinite(p.x) || !std::isfinite(p.y)) p = {anyFloat(), anyFloat()};
    const float dx = round % 3 == 0 ? float(int(bits(random) % 4000) - 2000) : anyFloat();
    ExpectFullMap(Matrix(1.0f, 0.0f, 0.0f, 1.0f, dx, anyFloat()), points);
  }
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
