/*
 * Draws small shapes, lines and images into bitmaps of a few dozen pixels and checks which pixels
 * turn dark, so that the geometry, pen, transform and status rules of Graphics are pinned to exact
 * numbers. A test makes a Bitmap, opens a Graphics on it, draws, and reads the result through
 * DarkBounds, CountDark, IsDark or GetPixel. Tests that draw more than once mostly clear to white
 * in between, since ink left from an earlier step would be measured too. A Graphics holds its
 * bitmap while it lives, so some tests close it in a scope before they read.
 */
#include "platform/gfx/graphics.h"

#include <gtest/gtest.h>

#include <vector>

#include <QImage>

#include "gfx_test_util.h"
#include "platform/gfx/graphics_access.h"

namespace kest::gfx {
namespace {

using testing::CountDark;
using testing::DarkBounds;
using testing::IsDark;

const SolidBrush kBlack(kOpaqueBlack);

TEST(GfxGraphics, IntegerRectanglesAndOneDotLinesLandOnWholePixels) {
  for (SmoothingMode mode : {SmoothingMode::None, SmoothingMode::HighQuality}) {
    Bitmap b(8, 8);
    Graphics g(b);
    g.SetSmoothingMode(mode);
    g.FillRectangle(kBlack, 0, 0, 3, 2);
    EXPECT_EQ(DarkBounds(b), (Rect{0, 0, 3, 2})) << int(mode);
    EXPECT_EQ(CountDark(b), 6);
  }
  Bitmap lines(12, 12);
  Graphics g(lines);
  const Pen onePixel(kOpaqueBlack, 1);
  g.DrawLine(onePixel, 2, 5, 9, 5);  // 1-dot horizontal line along y = 5: row 5
  for (int x = 0; x < 12; ++x) EXPECT_EQ(IsDark(lines, x, 5), x >= 2 && x < 9) << x;
  // Row 5 alone accounts for 9 - 2 = 7 pixels, so the total shows that row 4 got nothing, although
  // a stroke centred on y = 5 reaches from 4.5 to 5.5.
  EXPECT_EQ(CountDark(lines), 7);
  g.Clear(kOpaqueWhite);
  g.DrawLine(Pen(kOpaqueBlack, 0), 3, 1, 3, 8);  // width 0: one pixel, column 3
  EXPECT_EQ(DarkBounds(lines).x, 3);
  EXPECT_EQ(DarkBounds(lines).width, 1);
}

TEST(GfxGraphics, DrawRectangleCoversRightAndBottomEdgeWithFlatCapsAndMiters) {
  Bitmap b(12, 12);
  Graphics g(b);
  g.DrawRectangle(Pen(kOpaqueBlack, 2), {2, 2, 6, 4});  // stroke 1..3 .. 7..9 / 1..3 .. 5..7
  EXPECT_EQ(DarkBounds(b), (Rect{1, 1, 8, 6}));  // mitered corners are full squares
  EXPECT_TRUE(IsDark(b, 1, 1));
  // The hollow runs from 3 to 7 across and 3 to 5 down. A filled rectangle would pass the two
  // checks above and fail only here.
  EXPECT_FALSE(IsDark(b, 4, 4));
}

// Lengths of the dark runs along row y from x0.
std::vector<int> Runs(const Bitmap& b, int y, int x0, int x1) {
  std::vector<int> runs;
  int run = 0;
  for (int x = x0; x < x1; ++x) {
    if (IsDark(b, x, y)) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  // A run that reaches x1 meets no light pixel to close it and would be lost without this line.
  if (run > 0) runs.push_back(run);
  return runs;
}

TEST(GfxGraphics, DashPatternsAreMultiplesOfThePenWidth) {
  Bitmap b(120, 10);
  Graphics g(b);
  Pen pen(kOpaqueBlack, 2);
  ASSERT_TRUE(pen.SetDashPattern({3, 2}));
  g.DrawLine(pen, 0, 5, 40, 5);  // dashes of 6, gaps of 4
  // One period is 6 + 4 = 10, so a line of 40 holds exactly four.
  EXPECT_EQ(Runs(b, 5, 0, 40), (std::vector<int>{6, 6, 6, 6}));
  g.Clear(kOpaqueWhite);
  Pen odd(kOpaqueBlack, 2);
  // An odd count swaps dash and gap on the second pass, which is why the pattern is stored
  // doubled. Its sum of 10 times the width 2 is 20 pixels, so 40 hold it twice.
  ASSERT_TRUE(odd.SetDashPattern({3, 1, 1}));  // repeated to 3,1,1,3,1,1
  EXPECT_EQ(odd.DashPattern(), (std::vector<float>{3, 1, 1, 3, 1, 1}));
  g.DrawLine(odd, 0, 5, 40, 5);  // on 6, off 2, on 2, off 6, on 2, off 2, twice
  EXPECT_EQ(Runs(b, 5, 0, 40), (std::vector<int>{6, 2, 2, 6, 2, 2}));
  EXPECT_FALSE(odd.SetDashPattern({1, 0}));
  Pen dot(kOpaqueBlack, 1);
  dot.SetDashStyle(DashStyle::Dot);
  g.Clear(kOpaqueWhite);
  g.DrawLine(dot, 0, 5, 8, 5);
  EXPECT_EQ(Runs(b, 5, 0, 8), (std::vector<int>{1, 1, 1, 1}));
}

TEST(GfxGraphics, AliasedPensThinnerThanAPixelStillDrawOnePixel) {
  Bitmap b(60, 10);
  Graphics g(b);
  Pen thin(kOpaqueBlack, 0.5f);
  ASSERT_TRUE(thin.SetDashPattern({8, 8}));  // 4 px on, 4 px off on the device
  g.DrawLine(thin, 0, 5, 32, 5);
  EXPECT_EQ(DarkBounds(b).height, 1);
  // Dashes are measured by the pen's own width, 8 x 0.5 = 4, not by the one pixel it is widened
  // to, which would give runs of 8. The row is looked up instead of assumed.
  EXPECT_EQ(Runs(b, DarkBounds(b).y, 0, 32), (std::vector<int>{4, 4, 4, 4}));
  g.Clear(kOpaqueWhite);
  g.ScaleTransform(0.25f, 0.25f);  // a 2-unit pen is half a pixel on the device
  g.DrawLine(Pen(kOpaqueBlack, 2), 0, 20, 200, 20);
  // The length follows the scale, 200 x 0.25 = 50, while the thickness stops at one pixel.
  EXPECT_EQ(DarkBounds(b).width, 50);
  EXPECT_EQ(DarkBounds(b).height, 1);
}

TEST(GfxGraphics, OverAnyPaintDevice) {
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    std::unique_ptr<Graphics> g = GraphicsAccess::ForDevice(image);
    ASSERT_TRUE(g->IsValid());
    g->FillRectangle(kBlack, 1, 1, 2, 2);
  }
  EXPECT_EQ(image.pixel(1, 1), 0xFF000000u);
  // The rectangle covers x 1 and 2, so 3 is the first column past it.
  EXPECT_EQ(image.pixel(3, 1), 0xFFFFFFFFu);
}

TEST(GfxGraphics, WorldScaleScalesThePen) {
  Bitmap b(40, 40);
  Graphics g(b);
  g.ScaleTransform(4, 4);
  g.DrawLine(Pen(kOpaqueBlack, 1), 1, 5, 9, 5);  // 4 px thick from x 4 to 36
  // The centre line at y 5 goes to 20, and half of 4 pixels on either side gives rows 18 to 21.
  EXPECT_EQ(DarkBounds(b), (Rect{4, 18, 32, 4}));
  g.Clear(kOpaqueWhite);
  g.DrawLine(Pen(kOpaqueBlack, 0), 1, 5, 9, 5);  // width 0 stays one pixel
  EXPECT_EQ(DarkBounds(b).height, 1);
}

TEST(GfxGraphics, TransformsSaveRestoreAndPathsLandWhereTheGeometrySays) {
  Bitmap b(50, 50);
  Graphics g(b);
  const GraphicsState s = g.Save();
  g.TranslateTransform(30, 10);
  g.RotateTransform(90);  // prepend: rotate first, then translate
  Path p(FillMode::Winding);
  p.AddRectangle(Rect{0, 0, 10, 4});  // rotated to x -4..0, y 0..10, then moved
  g.FillPath(kBlack, p);
  // Adding 30 to x -4..0 gives 26..30, and adding 10 to y 0..10 gives 10..20. The opposite order
  // of turn and move would land elsewhere.
  EXPECT_EQ(DarkBounds(b), (Rect{26, 10, 4, 10}));
  EXPECT_EQ(g.GetTransform(), Matrix(0, 1, -1, 0, 30, 10));
  EXPECT_EQ(g.Restore(s), Status::Ok);
  EXPECT_TRUE(g.GetTransform().IsIdentity());
  // A saved state can be restored once; the second try fails and is recorded as the last status.
  // Reading that status resets it, hence Ok on the second read.
  EXPECT_EQ(g.Restore(s), Status::InvalidParameter);
  EXPECT_EQ(g.GetLastStatus(), Status::InvalidParameter);
  EXPECT_EQ(g.GetLastStatus(), Status::Ok);

  g.Clear(kOpaqueWhite);
  Path star;  // self-overlapping pentagram: alternate leaves the centre empty, winding fills it
  const PointF pts[] = {{25, 2}, {38, 45}, {3, 17}, {47, 17}, {12, 45}};
  star.AddPolygon(pts);
  g.FillPath(kBlack, star);
  EXPECT_FALSE(IsDark(b, 25, 25));
  star.SetFillMode(FillMode::Winding);
  // Drawn over the first star without a clear, which works because the centre has just been shown
  // to be light.
  g.FillPath(kBlack, star);
  EXPECT_TRUE(IsDark(b, 25, 25));
}

TEST(GfxGraphics, EllipseSmoothingAndFailedCallsGoOn) {
  Bitmap b(40, 30);
  Graphics g(b);
  EXPECT_EQ(g.GetSmoothingMode(), SmoothingMode::None);
  g.FillEllipse(kBlack, {10, 5, 20, 20});
  EXPECT_EQ(DarkBounds(b), (Rect{10, 5, 20, 20}));
  EXPECT_FALSE(IsDark(b, 11, 6));  // outside the circle at the corner
  // Without antialiasing every pixel is black or white.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const Argb c = b.GetPixel(x, y);
      EXPECT_TRUE(c == kOpaqueBlack || c == kOpaqueWhite);
    }
  g.SetSmoothingMode(SmoothingMode::HighQuality);
  EXPECT_EQ(g.GetSmoothingMode(), SmoothingMode::HighQuality);
  g.Clear(kOpaqueWhite);
  g.FillEllipse(kBlack, {10, 5, 20, 20});
  bool grey = false;
  // On row 10 the left edge of the circle lies near x 11.1, 20 less the root of 100 - 4.5 x 4.5,
  // so a pixel there is covered only in part.
  for (int x = 0; x < 40; ++x) grey = grey || (b.GetPixel(x, 10) != kOpaqueBlack && b.GetPixel(x, 10) != kOpaqueWhite);
  EXPECT_TRUE(grey);

  EXPECT_EQ(g.FillRectangle(kBlack, {0, 0, -1, 5}), Status::InvalidParameter);
  EXPECT_EQ(g.FillRectangle(kBlack, {0, 0, 2, 2}), Status::Ok);  // drawing goes on
  EXPECT_TRUE(IsDark(b, 1, 1));
  // The successful fill in between has not wiped out the recorded failure.
  EXPECT_EQ(g.GetLastStatus(), Status::InvalidParameter);

  Graphics second(b);  // the bitmap is taken
  EXPECT_FALSE(second.IsValid());
  EXPECT_EQ(second.Clear(kOpaqueBlack), Status::WrongState);
  // The far corner is still light, so the refused Graphics did not carry out its clear to black.
  EXPECT_TRUE(IsDark(b, 1, 1) && !IsDark(b, 39, 29));

  Bitmap mono(8, 8, PixelFormat::Mono1);
  Graphics onMono(mono);
  EXPECT_FALSE(onMono.IsValid());
  EXPECT_EQ(onMono.FillRectangle(kBlack, {0, 0, 2, 2}), Status::WrongState);
}

TEST(GfxGraphics, DrawImageStretchesInPixelUnitsAndClearReplaces) {
  // Only the left pixel is set; the right one keeps its starting colour, which has to show as
  // white at x 17.
  Bitmap src(2, 1);
  src.SetPixel(0, 0, kOpaqueBlack);
  Bitmap dst(20, 10, PixelFormat::Argb32);
  Graphics g(dst);
  g.Clear(0x40102030u);
  EXPECT_EQ(dst.GetPixel(5, 5), 0x40102030u);  // replaced exactly, not blended or premultiplied
  g.Clear(0x00000000u);
  EXPECT_EQ(dst.GetPixel(5, 5), 0u);
  g.Clear(kOpaqueWhite);
  g.DrawImage(src, {0, 0, 20, 10});
  EXPECT_EQ(dst.GetPixel(2, 5), kOpaqueBlack);  // left half black
  EXPECT_EQ(dst.GetPixel(17, 5), kOpaqueWhite);
  // Each source pixel becomes 10 wide, so the seam lies at x 10. The wide limits only rule out a
  // hard edge.
  const Argb mid = dst.GetPixel(10, 5);  // bilinear: grey at the seam
  EXPECT_GT(RedOf(mid), 10);
  EXPECT_LT(RedOf(mid), 245);
  EXPECT_EQ(g.DrawImage(Bitmap(), {0, 0, 1, 1}), Status::InvalidParameter);
}

TEST(GfxGraphics, ArgbPixelsAreStraightOutsideDrawingAndExactUntilDrawnOver) {
  Bitmap b(20, 20, PixelFormat::Argb32);
  {
    Graphics g(b);
    EXPECT_FALSE(Graphics(b).IsValid());
    g.Clear(0x00000000u);
    EXPECT_FALSE(Graphics(b).IsValid()) << "still taken after a clear";
    g.SetSmoothingMode(SmoothingMode::AntiAlias);
    g.FillEllipse(SolidBrush(0xFFFF0000u), {2, 2, 12, 12});
  }
  EXPECT_EQ(b.GetPixel(8, 8), 0xFFFF0000u);
  int edges = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const Argb raw = reinterpret_cast<const std::uint32_t*>(b.Row(y))[x];
      // Only partly covered pixels tell the two forms apart: at alpha 128 a premultiplied red
      // would be stored as 128 instead of 255.
      if (AlphaOf(raw) == 0 || AlphaOf(raw) == 255) continue;
      ++edges;
      EXPECT_EQ(raw & 0x00FFFFFFu, 0x00FF0000u) << x << "," << y << ": rows hold straight colours";
    }
  // Without this the loop could pass by finding no edge pixel at all.
  EXPECT_GT(edges, 8);
  Bitmap untouched(4, 4, PixelFormat::Argb32);
  // At alpha 3 a trip through premultiplied form would turn red 100 into 1 and back into 85, so an
  // exact match later shows that the pixel was left alone.
  untouched.SetPixel(1, 1, 0x03643C14u);
  {
    Graphics g(untouched);
    Path bar;
    bar.AddRectangle(RectF{2, 2, 2, 2});
    bar.SetFillMode(FillMode::Winding);
    g.FillPath(SolidBrush(0xFF0000FFu), bar);  // whole pixels, written without Qt
  }
  EXPECT_EQ(untouched.GetPixel(1, 1), 0x03643C14u);
  EXPECT_EQ(untouched.GetPixel(3, 3), 0xFF0000FFu);
}

TEST(GfxGraphics, DrawImageRotatedAQuarterTurnIsExact) {
  // Bitmap rotation the encoders do: rotate about (-left, -top) of the turned corners, draw there.
  Bitmap src(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) src.SetPixel(x, y, MakeArgb(0xFF, std::uint8_t(40 * x), std::uint8_t(100 * y), 9));
  Bitmap dst(2, 3);
  Graphics g(dst);
  Matrix m;
  // The turn takes a point x, y to 2 - y, x - 2, so the image drawn at 2..5 by 0..2 fills exactly
  // the 2 by 3 target.
  m.RotateAt(90, {2, 0});
  g.SetTransform(m);
  g.DrawImage(src, {2, 0, 3, 2});
  // Source pixel 2, 1 is drawn at 4..5 by 1..2 and lands on 0..1 by 2..3, which is pixel 0, 2. The
  // extra -1 is there because a pixel's right side becomes its left.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(dst.GetPixel(2 - 1 - y, x), src.GetPixel(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace kest::gfx
