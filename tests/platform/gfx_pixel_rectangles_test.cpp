/*
 * Checks the conversion of a path into whole-pixel rectangles and that a fill gives the same
 * pixels with or without it. Bars makes a reproducible random path, and Pixels draws it under a
 * transform and reduces the bitmap to dark or light. The first test draws the same figures in both
 * fill modes and compares the maps; the second feeds in figures that must be refused.
 */
#include "platform/gfx/pixel_rectangles.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/gfx/graphics.h"

namespace kest::gfx {
namespace {

// Non-overlapping bars: the winding fill takes the rectangle path, the alternate fill the
// scanline rasterizer; both must set the same pixels.
Path Bars(std::mt19937& rng, FillMode mode) {
  Path path(mode);
  std::uniform_int_distribution<int> width(1, 4), gap(0, 3), height(1, 40);
  int x = 0;
  for (int i = 0; i < 30; ++i) {
    const int w = width(rng);
    path.AddRectangle(Rect{x, 2 + gap(rng), w, height(rng)});
    // The extra 1 leaves at least one empty column between bars, so they neither overlap nor
    // touch.
    x += w + gap(rng) + 1;
  }
  return path;
}

std::vector<std::uint8_t> Pixels(const Path& path, const Matrix& transform) {
  Bitmap bitmap(200, 200);
  {
    // The inner scope destroys the Graphics before the bitmap is read.
    Graphics g(bitmap);
    g.SetSmoothingMode(SmoothingMode::None);
    g.SetTransform(transform);
    EXPECT_EQ(g.FillPath(SolidBrush(kOpaqueBlack), path), Status::Ok);
  }
  std::vector<std::uint8_t> out;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) out.push_back(Luminance(bitmap.GetPixel(x, y)) < 128);
  return out;
}

TEST(GfxPixelRectangles, RectangleFillSetsTheScanlinePixels) {
  std::mt19937 rng(7);
  Matrix rotated;
  rotated.Translate(150, 10);
  rotated.Rotate(90);
  // Doubling x can carry the last bars past the 200-pixel bitmap, so clipping is compared too.
  Matrix scaled(2, 0, 0, 3, 5, 7);
  Matrix flipped;
  flipped.Translate(190, 190);
  flipped.Rotate(180);
  for (const Matrix& m : {Matrix(), Matrix(1, 0, 0, 1, 12, 30), rotated, scaled, flipped}) {
    const Path winding = Bars(rng, FillMode::Winding);
    Path alternate = winding;
    alternate.SetFillMode(FillMode::Alternate);
    std::vector<Rect> rects;
    ASSERT_TRUE(AsPixelRectangles(winding, m, rects));
    EXPECT_EQ(rects.size(), 30u);
    EXPECT_EQ(Pixels(winding, m), Pixels(alternate, m));
  }
}

TEST(GfxPixelRectangles, OtherFiguresTakeTheGeneralFill) {
  std::vector<Rect> rects;
  Path half;
  half.AddRectangle(RectF{0.5f, 0, 3, 2});
  EXPECT_FALSE(AsPixelRectangles(half, Matrix(), rects));
  Path rect;
  rect.AddRectangle(Rect{0, 0, 3, 2});
  Matrix turn;
  turn.Rotate(45);
  EXPECT_FALSE(AsPixelRectangles(rect, turn, rects));
  EXPECT_TRUE(AsPixelRectangles(rect, Matrix(), rects));
  // The vector was passed to two refused calls before, so this also shows that nothing of theirs
  // stands in front.
  EXPECT_EQ(rects[0], (Rect{0, 0, 3, 2}));
  Path triangle;
  const PointF corners[] = {{0, 0}, {4, 0}, {0, 4}};
  triangle.AddPolygon(corners);
  EXPECT_FALSE(AsPixelRectangles(triangle, Matrix(), rects));
  Path ellipse;
  ellipse.AddEllipse(RectF{0, 0, 4, 4});
  EXPECT_FALSE(AsPixelRectangles(ellipse, Matrix(), rects));
}

}  // namespace
}  // namespace kest::gfx
