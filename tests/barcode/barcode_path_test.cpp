// Barcode paths: emptiness, integer bounds, transforms of bars and text, filling.

#include <gtest/gtest.h>

#include "barcode/path/barcode_path.h"
#include "barcode/path/fit_barcode_path.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"

namespace {

using BarcodeLib::BarcodePath;
using BarcodeLib::BarcodePathEx;
using kest::gfx::Matrix;
using kest::gfx::Path;
using kest::gfx::Rect;
using kest::gfx::RectF;

// A text line of one triangle.
kest::gfx::GlyphText TriangleAt(float x) {
  // The triangle's left edge sits at x, it is 4 wide and 3 high, so a text bound of x and a right
  // edge of x + 4 can be read straight off in the tests.
  Path p;
  p.AddPolygon(std::vector<kest::gfx::PointF>{{x, 0}, {x + 4, 0}, {x + 2, 3}});
  return kest::gfx::GlyphText(p);
}

// A path counts as filled only once width, height and points are all there. The steps add one at a
// time, so each EXPECT_TRUE isolates what is still missing.
TEST(BarcodePath, EmptyUntilItHasSizeAndPoints) {
  BarcodePathEx path;
  EXPECT_TRUE(path.IsEmpty());
  path.AddBar({0, 0, 2, 10});
  EXPECT_TRUE(path.IsEmpty()) << "rectangles without a nominal size";
  path.width = 2;
  EXPECT_TRUE(path.IsEmpty()) << "height 0";
  path.height = 10;
  EXPECT_FALSE(path.IsEmpty());
  // Reset has to clear the nominal size and the bounds along with the figures, so that a reused
  // path starts as empty as a new one.
  path.Reset();
  EXPECT_TRUE(path.IsEmpty());
  EXPECT_EQ(path.width, 0);
  EXPECT_EQ(path.bounds, RectF{});
  EXPECT_TRUE(path.bars.IsEmpty());

  BarcodePath plain;
  plain.width = 5, plain.height = 5;
  EXPECT_TRUE(plain.IsEmpty()) << "size without points";
}

// Each of the four numbers is rounded by itself: x is 100 + (-3) = 97, y is 50 + 4 = 54, the width
// 10.4 becomes 10 and the height 20.5 becomes 21. Rounding the right edge instead (7.9 to 8) would
// give a width of 11.
TEST(BarcodePath, IntegerBoundsRoundHalvesAwayAndGrowByTheMargin) {
  BarcodePath path;
  path.bounds = {-2.5f, 3.5f, 10.4f, 20.5f};
  Rect r;
  path.GetBounds(100, 50, 0, r);
  EXPECT_EQ(r, (Rect{97, 54, 10, 21}));
  // The margin goes on every side: x and y drop by 4, width and height grow by 8, so 10 x 21
  // becomes 18 x 29.
  path.GetBounds(100, 50, 4, r);
  EXPECT_EQ(r, (Rect{93, 50, 18, 29}));
  path.GetBounds(100, 50, -3, r);
  EXPECT_EQ(r, (Rect{97, 54, 10, 21})) << "a negative margin is ignored";
  // The width 10 plus twice the margin passes the 32-bit range and must clamp rather than wrap to
  // a negative number. The y value, 0 + 4 - 0x7fffffff, still fits and stays exact.
  path.GetBounds(0x7fffffff, 0, 0x7fffffff, r);
  EXPECT_EQ(r.width, 0x7fffffff) << "saturates";
  EXPECT_EQ(r.y, -0x7fffffff + 4);
}

// The extended path holds its bars and its text apart and also a base path with both.
// TransformBars moves the bars and the whole base path but not the separate text, so the two views
// of the text part company: 20 in one, 120 to 124 in the other.
TEST(BarcodePath, TransformBarsLeavesTextWhereItIs) {
  BarcodePathEx path;
  path.AddBar({0, 0, 2, 10});
  path.AddText(TriangleAt(20));
  Matrix move;
  move.Translate(100, 0);

  path.TransformBars(&move);
  EXPECT_FLOAT_EQ(path.bars.GetBounds().x, 100);
  EXPECT_FLOAT_EQ(path.text.GetBounds().x, 20);
  EXPECT_FLOAT_EQ(path.path.GetBounds().x, 100) << "the base path moves whole";
  EXPECT_FLOAT_EQ(path.path.GetBounds().Right(), 124);

  // Transform moves all three paths by another 100, and the distance between bars and text left by
  // the earlier call remains.
  path.Transform(&move);
  EXPECT_FLOAT_EQ(path.bars.GetBounds().x, 200);
  EXPECT_FLOAT_EQ(path.text.GetBounds().x, 120);
  EXPECT_FLOAT_EQ(path.path.GetBounds().x, 200);

  // A null matrix is accepted and changes nothing.
  path.Transform(nullptr);
  EXPECT_FLOAT_EQ(path.bars.GetBounds().x, 200);
  EXPECT_EQ(path.width, 0) << "transforms never change the nominal size";
}

TEST(BarcodePath, FillRestoresSmoothingAndKeepsBarEdgesHard) {
  for (bool extended : {false, true}) {
    SCOPED_TRACE(extended ? "BarcodePathEx" : "BarcodePath");
    BarcodePathEx ex;
    BarcodePath plain;
    // Both rounds call Fill through a base reference, so the difference in edge pixels has to come
    // from the object's own type and not from the type named at the call.
    BarcodePath& path = extended ? static_cast<BarcodePath&>(ex) : plain;
    path.AddBar({0, 0, 3, 4});
    path.width = 3, path.height = 4;
    Matrix stretch;
    stretch.Scale(1.5f, 1);  // bar edge at x = 4.5
    path.TransformBars(&stretch);

    // The scaled bar covers x from 0 to 4.5 over all four rows. Column 0 is fully inside, column 6
    // fully outside, and column 4 is half covered, which makes it the one that shows whether the
    // edge was smoothed.
    kest::gfx::Bitmap bitmap(8, 4);
    kest::gfx::Graphics graphics(bitmap);
    graphics.SetSmoothingMode(kest::gfx::SmoothingMode::AntiAlias);
    path.Fill(graphics, kest::gfx::SolidBrush(kest::gfx::kOpaqueBlack));
    // The caller's smoothing mode must survive Fill, even where the fill itself draws hard edges.
    EXPECT_EQ(graphics.GetSmoothingMode(), kest::gfx::SmoothingMode::AntiAlias);
    EXPECT_EQ(bitmap.GetPixel(0, 0), kest::gfx::kOpaqueBlack);
    EXPECT_EQ(bitmap.GetPixel(6, 0), kest::gfx::kOpaqueWhite);
    const kest::gfx::Argb edge = bitmap.GetPixel(4, 2);
    if (extended)
      EXPECT_TRUE(edge == kest::gfx::kOpaqueBlack || edge == kest::gfx::kOpaqueWhite) << std::hex << edge;
    else
      EXPECT_TRUE(edge != kest::gfx::kOpaqueBlack && edge != kest::gfx::kOpaqueWhite) << std::hex << edge;
  }
}

TEST(FitBarcodePath, StretchesToTheTargetExactly) {
  BarcodePathEx path;
  // The last bar starts at 188 and ends at 190, so the bars span the nominal width exactly and
  // their right edge can be compared with the target.
  for (int x = 0; x < 190; x += 4) path.AddBar({x, 0, 2, 50});
  path.width = 190, path.height = 50;
  path.bounds = {0, 0, 190, 50};
  path.AddText(TriangleAt(10));

  // A target with a zero side is refused just as a null one is, and the path keeps its old size.
  const BarcodeLib::TargetSize none{0, 100};
  EXPECT_FALSE(BarcodeLib::FitBarcodePath(path, &none));
  EXPECT_FALSE(BarcodeLib::FitBarcodePath(path, nullptr));
  EXPECT_EQ(path.width, 190);

  const BarcodeLib::TargetSize target{400, 100};
  // The factors are 400 / 190 across and 100 / 50 = 2 down. Nominal size, bounds and bars all
  // follow them.
  ASSERT_TRUE(BarcodeLib::FitBarcodePath(path, &target));
  EXPECT_EQ(path.width, 400);
  EXPECT_EQ(path.height, 100);
  EXPECT_EQ(path.bounds, (RectF{0, 0, 400, 100}));
  const RectF bars = path.bars.GetBounds();
  EXPECT_NEAR(bars.Right(), 400, 1e-3);
  // Four points make a bar, so point 4 is the first corner of the second bar: 4 * 400 / 190 is
  // about 8.42. Snapping bars to whole units would give 8.
  EXPECT_NEAR(path.bars.GetPoint(4).x, 4 * 400.0f / 190, 1e-3) << "the second bar, at a fractional x";
  EXPECT_FLOAT_EQ(bars.height, 100);
  EXPECT_FLOAT_EQ(path.text.GetBounds().x, 10) << "text is not stretched";

  // A path without content is refused even when the target is valid.
  BarcodePathEx empty;
  EXPECT_FALSE(BarcodeLib::FitBarcodePath(empty, &target));
}

}  // namespace

// Bars of 3, 2 and 1 modules, a lone bar, a shorter bar and a bar after text, in a 20 x 8 symbol.
void AddSampleBars(BarcodePathEx& path) {
  path.width = 20;
  path.height = 8;
  // Bars at 0, 1 and 2 touch, as do 5 and 6, while 9 stands alone, so six calls can shrink to
  // three figures.
  for (int x : {0, 1, 2, 5, 6, 9}) path.AddBar({x, 0, 1, 8});
  path.AddBar({10, 2, 1, 6});  // continues at x but not in height
  path.AddBar({12, 0, 1, 8});
  path.AddText(TriangleAt(14));
  path.AddBar({13, 0, 1, 8});  // after text: a figure of its own
}

TEST(BarcodePath, MergedRunsFillTheSamePixels) {
  // The constructor flag turns merging on. The default path keeps a figure for each AddBar call
  // and serves as the reference.
  BarcodePathEx merged(true), separate;
  AddSampleBars(merged);
  AddSampleBars(separate);
  EXPECT_EQ(separate.bars.PointCount(), 9 * 4);
  EXPECT_EQ(merged.bars.PointCount(), 6 * 4) << "0-2, 5-6, 9, 10, 12 and 13";
  EXPECT_EQ(merged.path.PointCount(), merged.bars.PointCount() + merged.text.PointCount());
  EXPECT_EQ(merged.bars.GetBounds(), separate.bars.GetBounds());
  // The factor 2.37 puts bar edges between pixels, where a seam between touching bars or a shifted
  // edge would show up as a different pixel.
  for (float scale : {1.0f, 2.37f}) {
    kest::gfx::Bitmap a(60, 12), b(60, 12);
    {
      // Both Graphics objects go out of scope before the bitmaps are read.
      kest::gfx::Graphics ga(a), gb(b);
      ga.ScaleTransform(scale, 1);
      gb.ScaleTransform(scale, 1);
      merged.Fill(ga, kest::gfx::SolidBrush(kest::gfx::kOpaqueBlack));
      separate.Fill(gb, kest::gfx::SolidBrush(kest::gfx::kOpaqueBlack));
    }
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 60; ++x) EXPECT_EQ(a.GetPixel(x, y), b.GetPixel(x, y)) << scale << ": " << x << "," << y;
  }
}
