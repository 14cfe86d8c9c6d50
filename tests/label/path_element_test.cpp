// Free figures: stretched into the box by the figure's origin, filled, rotated about the box's
// centre in drawing and SVG alike, and nothing for a figure without extent.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "label/path/k_path.h"
#include "tests/label/element_drawing.h"
#include "tests/support/lfx_builder.h"

namespace {

using kest::gfx::Bitmap;
using kest::gfx::testing::CountDark;
using kest::gfx::testing::DarkBounds;
using kest::test::DrawOnWhite;
using kest::test::ExpectRectNear;
using kest::test::LfxPathPoint;
using kest::test::LfxRecord;
using kest::test::RenderSvg;
using orvane::KPath;
namespace code = kest::test::lfx_code;

// At 254 dpi one dot is exactly 10 record units, so MakePath converts by multiplying by 10 and no
// rounding blurs the expected pixels.
constexpr int32_t kDpi = 254;

// Type 0 starts a figure, 1 draws a line to the point, and the added bit 0x80 closes the figure
// after that point.
std::vector<LfxPathPoint> Square(float from, float to) {
  return {{0, from, from}, {1, to, from}, {1, to, to}, {0x81, from, to}};
}

struct PathFields {
  int32_t x = 20, y = 30, width = 200, height = 50;  // dots
  int32_t rotation = 0;
  int32_t fill = 0x000000;
  std::vector<LfxPathPoint> points = Square(0, 100);
};

// The points follow the head in one buffer, and KPath gets their number, not their size in bytes.
// The buffer dies on return, so the tests rely on the path keeping no pointer into it.
std::unique_ptr<KPath> MakePath(const PathFields& f) {
  const std::vector<uint8_t> bytes = LfxRecord::Make(code::kPath)
                                         .Box(f.x * 10, f.y * 10, f.width * 10, f.height * 10)
                                         .Rotation(f.rotation)
                                         .I32(24, f.fill)
                                         .I32(28, -1)
                                         .Points(f.points)
                                         .Bytes();
  return std::make_unique<KPath>(kDpi, bytes.data(), KPath::kHeadSize, bytes.data() + KPath::kHeadSize,
                                 f.points.size());
}

// The 100 by 100 square is stretched by 2 across and by 0.5 down, since each axis has its own
// scale.
TEST(PathElement, FigureFromTheOriginFillsTheBoxInDrawingAndSvg) {
  const auto pathOwner = MakePath(PathFields{});
  KPath& path = *pathOwner;
  const Bitmap drawn = DrawOnWhite(path, 300, 120, false);
  ExpectRectNear(DarkBounds(drawn), 20, 30, 220, 80);
  // Bounds alone would also fit an outline; at least 95 percent of the 10000 dots must be dark for
  // a filled figure.
  EXPECT_GT(CountDark(drawn), 200 * 50 * 95 / 100);
  const QImage svg = RenderSvg(path, 300, 120);
  ASSERT_FALSE(svg.isNull());
  EXPECT_LE(kest::test::DarkMismatch(drawn, svg), 0.05);
}

TEST(PathElement, OriginNotCornerIsPinnedToTheBox) {
  PathFields f;
  // Down the page the scale is 50 / 100 = 0.5, so the corner at 50 lands 25 dots below the box's
  // top, at 55. The figure keeps its distance from the origin and so reaches past the box, to 320
  // and 105.
  f.points = Square(50, 150);
  const auto pathOwner = MakePath(f);
  KPath& path = *pathOwner;
  // Bounds 100 wide in a 200-dot box: scale 2, the figure's corner lands 100 dots in.
  ExpectRectNear(DarkBounds(DrawOnWhite(path, 400, 200, false)), 120, 55, 320, 105);
}

TEST(PathElement, RotationTurnsDrawingAndSvgAboutTheCentre) {
  // All three angles are the same quarter turn and must be reduced to 90 when loaded.
  for (int32_t stored : {90, -270, 450}) {
    SCOPED_TRACE(stored);
    PathFields f;
    f.x = 50;
    f.y = 50;
    f.width = 100;
    f.height = 50;
    f.rotation = stored;
    const auto pathOwner = MakePath(f);
    KPath& path = *pathOwner;
    EXPECT_EQ(path.rotation, 90);
    const Bitmap drawn = DrawOnWhite(path, 200, 200, false);
    // The 100 by 50 box becomes 50 wide and 100 tall about its centre: 100 - 25 = 75 to 125
    // across, 75 - 50 = 25 to 125 down.
    ExpectRectNear(DarkBounds(drawn), 75, 25, 125, 125);  // centre (100, 75)
    const QImage svg = RenderSvg(path, 200, 200);
    ASSERT_FALSE(svg.isNull());
    EXPECT_LE(kest::test::DarkMismatch(drawn, svg), 0.05);
  }
}

TEST(PathElement, MonoFillsBlackColourTheStoredColourAndFillNoneNothing) {
  PathFields f;
  f.fill = 0xFF;  // red
  const auto redOwner = MakePath(f);
  EXPECT_EQ(DrawOnWhite(*redOwner, 300, 120, false).GetPixel(100, 50), 0xFFFF0000u);
  EXPECT_EQ(DrawOnWhite(*redOwner, 300, 120, true).GetPixel(100, 50), kest::gfx::kOpaqueBlack);
  // For a path a negative fill paints nothing at all, unlike a line's negative stroke colour,
  // which draws white. The black ground below would reveal white paint.
  f.fill = -1;
  const auto noneOwner = MakePath(f);
  KPath& none = *noneOwner;
  for (const bool mono : {false, true}) {
    const Bitmap onBlack = DrawOnWhite(none, 300, 120, mono, kest::gfx::kOpaqueBlack);
    EXPECT_EQ(onBlack.GetPixel(100, 50), kest::gfx::kOpaqueBlack) << mono;  // nothing painted over it
  }
  kest::gfx::Point offset;
  EXPECT_TRUE(none.CreateBitmap(offset).IsNull());
}

TEST(PathElement, SvgLeavesOutPointsThatAreNotFinite) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  PathFields f;
  // The infinite and NaN points must not affect the scale either: the four finite ones still span
  // 100 by 100, so x 100 maps to 20 + 200 = 220 and y 100 to 30 + 50 = 80.
  f.points = {{0, 0, 0}, {1, 100, 0}, {1, inf, 50}, {1, 100, 100}, {1, nan, nan}, {0x81, 0, 100}};
  const auto pathOwner = MakePath(f);
  std::string svg;
  pathOwner->WriteSvg(svg);
  EXPECT_EQ(svg.find("inf"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("nan"), std::string::npos) << svg;
  EXPECT_EQ(svg,
            "<path d=\"M20.000000,30.000000 L220.000000,30.000000 L220.000000,80.000000 L20.000000,80.000000 Z\""
            " stroke=\"none\" fill=\"rgb(0,0,0)\"/>");
  // A start point left out hands its start to the next point.
  f.points = {{0, 0, 0}, {1, 100, 0}, {0x81, 100, 100}, {0, nan, 0}, {1, 0, 50}, {0x81, 50, 50}};
  const auto twoFigures = MakePath(f);
  svg.clear();
  twoFigures->WriteSvg(svg);
  // The second figure now starts at (0, 50), which maps to 20 and 30 + 25 = 55. Without the
  // handed-on start its line would continue from the closed first figure.
  EXPECT_NE(svg.find("Z M20.000000,55.000000 L120.000000,55.000000 Z\""), std::string::npos) << svg;
}

// The scale is the box size over the figure's extent, so an extent of zero leaves nothing to
// divide by. The cases are a flat line, an upright line and a single point.
TEST(PathElement, FigureWithoutWidthOrHeightDrawsAndWritesNothing) {
  for (const std::vector<LfxPathPoint>& points :
       {std::vector<LfxPathPoint>{{0, 0, 10}, {1, 50, 10}, {1, 100, 10}},
        std::vector<LfxPathPoint>{{0, 10, 0}, {1, 10, 100}}, std::vector<LfxPathPoint>{{0, 5, 5}}}) {
    PathFields f;
    f.points = points;
    const auto pathOwner = MakePath(f);
    KPath& path = *pathOwner;
    EXPECT_EQ(CountDark(DrawOnWhite(path, 300, 120, false)), 0);
    std::string svg;
    path.WriteSvg(svg);
    // Not even an empty path element may be written.
    EXPECT_EQ(svg, "");
  }
}

}  // namespace
