/*
 * Builds shape records byte by byte, constructs ellipse, rectangle, diamond and triangle elements
 * from them, and checks the converted fields, the pixels drawn and the SVG text. A test fills a
 * ShapeFields, often through InDots so that the box is given in dots, and hands it to MakeShape,
 * which lays the bytes out with ShapeRecord and picks the class by the code. The shape is then
 * drawn with DrawOnWhite or written with Svg, and some tests compare the two forms with each
 * other. InDots and MakeShape must get the same dpi, or the box comes out in other dots.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "label/shape/k_box.h"
#include "label/shape/k_diamond.h"
#include "label/shape/k_ellipse.h"
#include "label/shape/k_triangle.h"
#include "tests/label/element_drawing.h"
#include "tests/support/lfx_builder.h"

namespace {

using kest::gfx::Bitmap;
using kest::gfx::testing::DarkBounds;
using kest::gfx::testing::IsDark;
using kest::test::DrawOnWhite;
using kest::test::ExpectRectNear;
using kest::test::ExpectSvgLikeDrawing;
using kest::test::LfxRecord;
using kest::test::RecordFor;
using orvane::KBox;
using orvane::KDiamond;
using orvane::KEllipse;
using orvane::KRect;
using orvane::KShape;
using orvane::KTriangle;
namespace code = kest::test::lfx_code;

// As a fill, -1 leaves the interior out. As a stroke it has two meanings: the drawing still paints
// the outline, while the SVG says "none".
constexpr int32_t kNone = -1;
constexpr int32_t kBlack = 0x000000;
constexpr int32_t kRed = 0x0000FF;  // COLORREF: red in the low byte

// Record fields in 0.01 mm, colours as COLORREF.
struct ShapeFields {
  // The defaults give an enabled shape at the origin without size, turn or fill, so a test sets
  // just the fields it is about.
  int32_t x = 0, y = 0, width = 0, height = 0;
  int32_t rotation = 0;
  int32_t strokeWidth = 0;
  int32_t strokeColor = kBlack;
  int32_t fillColor = kNone;
  int32_t dashStyle = 0;
  int32_t special = 0;  // rectangle: corner radius; triangle: kind
};

// The layout depends on the shape. Rectangle and triangle hold the stroke width at byte 20 and
// their special value at 24; ellipse and diamond hold the stroke width at 24 and have no special
// value, so f.special is dropped for them. Bytes 28, 32 and 36 mean the same in all four.
std::vector<uint8_t> ShapeRecord(int32_t shapeCode, const ShapeFields& f) {
  LfxRecord r = LfxRecord::Make(shapeCode);
  r.Box(f.x, f.y, f.width, f.height).Rotation(f.rotation);
  const bool strokeFirst = shapeCode == code::kRectangle || shapeCode == code::kTriangle;
  r.I32(strokeFirst ? 20 : 24, f.strokeWidth);
  if (strokeFirst) r.I32(24, f.special);
  r.I32(28, f.strokeColor).I32(32, f.fillColor).I32(36, f.dashStyle);
  return r.Bytes();
}

// The record is a local that is gone on return, so the constructors have to take what they need
// from the bytes and must not keep the pointer.
std::unique_ptr<KShape> MakeShape(int32_t shapeCode, int32_t dpi, const ShapeFields& f) {
  const std::vector<uint8_t> record = ShapeRecord(shapeCode, f);
  switch (shapeCode) {
    case code::kEllipse:
      return std::make_unique<KEllipse>(dpi, record.data(), record.size());
    case code::kRectangle:
      return std::make_unique<KBox>(dpi, record.data(), record.size());
    case code::kDiamond:
      return std::make_unique<KDiamond>(dpi, record.data(), record.size());
    case code::kTriangle:
      return std::make_unique<KTriangle>(dpi, record.data(), record.size());
  }
  // Reached for a code outside the four cases. Callers dereference the result without a check, so
  // a new shape code needs a case here first.
  return nullptr;
}

// A shape whose box is (x, y, w, h) in dots at dpi.
ShapeFields InDots(int32_t dpi, int32_t x, int32_t y, int32_t w, int32_t h) {
  // Converting back has to land on the same dots: 20 dots at 203 dpi become 250 in the record, and
  // 250 x 203 / 2540 = 19.98 rounds to 20 again.
  ShapeFields f;
  f.x = RecordFor(x, dpi);
  f.y = RecordFor(y, dpi);
  f.width = RecordFor(w, dpi);
  f.height = RecordFor(h, dpi);
  return f;
}

// WriteSvg appends to the string it is given; starting from an empty one makes the result the
// element's text alone, fit for exact comparison.
std::string Svg(KShape& shape) {
  std::string out;
  shape.WriteSvg(out);
  return out;
}

TEST(ShapeElements, RecordsConvertAtEachResolution) {
  // The values are picked to round both ways. At 203 dpi x is 127 x 203 / 2540 = 10.15, so 10, and
  // the width 1000 gives 79.92, so 80; at 300 dpi the width gives 118.11, so 118.
  ShapeFields f{.x = 127, .y = 2540, .width = 1000, .height = 505, .rotation = 450,
                .strokeWidth = 25, .strokeColor = 0x123456, .fillColor = kRed, .dashStyle = 3,
                .special = 300};
  struct Case {
    int32_t dpi;
    int32_t x, y, width, height, stroke, special;
  };
  // round(v x dpi / 2540), halves away from zero, by hand.
  const Case cases[] = {{203, 10, 203, 80, 40, 2, 24}, {300, 15, 300, 118, 60, 3, 35}};
  for (int32_t shapeCode : {code::kEllipse, code::kRectangle, code::kDiamond, code::kTriangle}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "code " << shapeCode << " dpi " << c.dpi);
      auto shape = MakeShape(shapeCode, c.dpi, f);
      EXPECT_TRUE(shape->IsEnabled());
      // The design values are a tenth of the record's and the same at both resolutions. Halves go
      // away from zero: 505 / 10 = 50.5 becomes 51, and the stroke 25 / 10 = 2.5 becomes 3.
      EXPECT_EQ(shape->x, 13);
      EXPECT_EQ(shape->y, 254);
      EXPECT_EQ(shape->width, 100);
      EXPECT_EQ(shape->height, 51);
      EXPECT_EQ(shape->strokeWidth, 3);
      EXPECT_EQ(shape->xDots, c.x);
      EXPECT_EQ(shape->yDots, c.y);
      EXPECT_EQ(shape->widthDots, c.width);
      EXPECT_EQ(shape->heightDots, c.height);
      EXPECT_EQ(shape->strokeWidthDots, c.stroke);
      EXPECT_EQ(shape->rotation, 90);
      EXPECT_EQ(shape->strokeColor, 0x123456);
      EXPECT_EQ(shape->fillColor, kRed);
      EXPECT_EQ(shape->dashStyle, 3);
      KRect dots, design;
      shape->GetDotBounds(dots);
      shape->GetBounds(design);
      // Right and bottom are the rounded position plus the rounded size, in each unit on its own:
      // 13 + 100 = 113 and 254 + 51 = 305 in design units.
      EXPECT_EQ(dots, (KRect{c.x, c.y, c.x + c.width, c.y + c.height}));
      EXPECT_EQ(design, (KRect{13, 254, 113, 305}));
      // The special 300 is a length for the box, so it is converted like one: 30 in design units,
      // 24 or 35 in dots. For the triangle it is a kind and stays 300.
      if (auto* box = dynamic_cast<KBox*>(shape.get())) {
        EXPECT_EQ(box->cornerRadius, 30);
        EXPECT_EQ(box->cornerRadiusDots, c.special);
      }
      if (auto* triangle = dynamic_cast<KTriangle*>(shape.get())) {
        EXPECT_EQ(triangle->triangleKind, 300);
      }
    }
  }
}

TEST(ShapeElements, KindsAndRotationRemainders) {
  EXPECT_EQ(MakeShape(code::kEllipse, 203, {})->GetKind(), 4);
  EXPECT_EQ(MakeShape(code::kRectangle, 203, {})->GetKind(), 5);
  EXPECT_EQ(MakeShape(code::kDiamond, 203, {})->GetKind(), 9);
  EXPECT_EQ(MakeShape(code::kTriangle, 203, {})->GetKind(), 13);
  // The kept angle lies in 0 to 359, also for negative input: -450 leaves -90, which becomes 270,
  // and 725 leaves 5.
  const std::pair<int32_t, int32_t> rotations[] = {{360, 0}, {-90, 270}, {450, 90}, {-450, 270}, {725, 5}, {-5, 355}};
  for (auto [stored, kept] : rotations) {
    ShapeFields f;
    f.rotation = stored;
    EXPECT_EQ(MakeShape(code::kTriangle, 203, f)->rotation, kept) << stored;
  }
  std::vector<uint8_t> disabled = ShapeRecord(code::kEllipse, {});
  // The first byte carries the enabled state; clearing it alone turns the element off.
  disabled[0] = 0;
  EXPECT_FALSE(KEllipse(203, disabled.data(), disabled.size()).IsEnabled());
}

TEST(ShapeElements, ShortRecordReadsMissingBytesAsZero) {
  std::vector<uint8_t> record = ShapeRecord(code::kRectangle, InDots(203, 10, 10, 20, 20));
  record.resize(12);  // up to y: no width, height or anything after
  KBox box(203, record.data(), record.size());
  EXPECT_EQ(box.xDots, 10);
  EXPECT_EQ(box.widthDots, 0);
  EXPECT_EQ(box.strokeColor, 0);
  // With no bytes the first one reads as zero too, so the element is disabled, and the null
  // pointer must not be read.
  KBox empty(203, nullptr, 0);
  EXPECT_FALSE(empty.IsEnabled());
}

TEST(ShapeElements, OffsetMovesDotsOnly) {
  auto box = MakeShape(code::kRectangle, 203, InDots(203, 20, 30, 40, 20));
  box->fillColor = kBlack;
  // The dots become 20 + 10 = 30 and 30 + 20 = 50, and the size stays 40 x 20. Drawing follows the
  // dots, so the picture moves although the design bounds do not.
  box->Offset(10, 20);
  KRect dots, design;
  box->GetDotBounds(dots);
  box->GetBounds(design);
  EXPECT_EQ(dots, (KRect{30, 50, 70, 70}));
  EXPECT_EQ(design, (KRect{25, 38, 75, 63}));  // 250, 375, 500, 250 in 0.01 mm, unmoved
  const Bitmap drawn = DrawOnWhite(*box, 100, 100, false);
  ExpectRectNear(DarkBounds(drawn), 30, 50, 70, 70);
}

// A filled black box turned about its top-left corner by each quarter; positive angles turn
// clockwise on the page (y down).
TEST(ShapeElements, RotationTurnsAboutTheTopLeftCorner) {
  struct Case {
    int32_t rotation;
    int left, top, right, bottom;
  };
  for (int32_t dpi : {203, 300}) {
    // Turning by 90 sends a point (dx, dy) from the corner to (-dy, dx), so the 60 x 30 box covers
    // x 70 to 100 and y 100 to 160. The last two rows repeat 270 and 90 through angles outside 0
    // to 359.
    const Case cases[] = {
        {0, 100, 100, 160, 130}, {90, 70, 100, 100, 160}, {180, 40, 70, 100, 100},
        {270, 100, 40, 130, 100}, {-90, 100, 40, 130, 100}, {450, 70, 100, 100, 160},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "dpi " << dpi << " rotation " << c.rotation);
      ShapeFields f = InDots(dpi, 100, 100, 60, 30);
      f.rotation = c.rotation;
      f.fillColor = kBlack;
      auto box = MakeShape(code::kRectangle, dpi, f);
      // The box must be exactly 60 x 30 dots before it is turned, or the expected bounds below
      // would not hold for a reason that has nothing to do with rotation.
      ASSERT_EQ(box->widthDots, 60);
      ASSERT_EQ(box->heightDots, 30);
      const Bitmap drawn = DrawOnWhite(*box, 200, 200, false);
      ExpectRectNear(DarkBounds(drawn), c.left, c.top, c.right, c.bottom);
      ExpectSvgLikeDrawing(*box, 200, 200);
    }
  }
}

TEST(ShapeElements, RotationLeavesTheCallersTransform) {
  ShapeFields f = InDots(203, 20, 20, 30, 10);
  f.rotation = 90;
  f.fillColor = kBlack;
  auto ellipse = MakeShape(code::kEllipse, 203, f);
  Bitmap bitmap(100, 100);
  kest::gfx::Graphics graphics(bitmap);
  // The caller's own shift has to combine with the element's turn and still be the whole transform
  // after Draw; a turn left behind would also move whatever is drawn next.
  graphics.TranslateTransform(40, 0);
  ellipse->Draw(false, graphics);
  EXPECT_EQ(graphics.GetLastStatus(), kest::gfx::Status::Ok);
  EXPECT_EQ(graphics.GetTransform(), kest::gfx::Matrix(1, 0, 0, 1, 40, 0));
  // Turned to (10..20, 20..50), then moved 40 to the right.
  ExpectRectNear(DarkBounds(bitmap), 50, 20, 60, 50);
}

TEST(ShapeElements, FillsInColourAndOutlinesOnlyInMono) {
  // With the box at 10 to 50 in both directions, (30, 35) lies inside all four figures, and (30,
  // 50) lies on the bottom edge of each, which for ellipse and diamond is their lowest point.
  ShapeFields f = InDots(203, 10, 10, 40, 40);
  f.strokeWidth = RecordFor(2, 203);
  f.strokeColor = 0x00FF00;  // green
  f.fillColor = kRed;
  for (int32_t shapeCode : {code::kEllipse, code::kRectangle, code::kDiamond, code::kTriangle}) {
    SCOPED_TRACE(shapeCode);
    auto shape = MakeShape(shapeCode, 203, f);
    const Bitmap colour = DrawOnWhite(*shape, 60, 60, false);
    // The colours change byte order: red is the low byte of the COLORREF 0x0000FF and the third
    // byte of the ARGB value 0xFFFF0000.
    EXPECT_EQ(colour.GetPixel(30, 35), 0xFFFF0000u);  // the interior, red
    const Bitmap mono = DrawOnWhite(*shape, 60, 60, true);
    EXPECT_EQ(mono.GetPixel(30, 35), 0xFFFFFFFFu);   // never filled
    EXPECT_EQ(mono.GetPixel(30, 50), 0xFF000000u);   // the bottom edge, black
    EXPECT_EQ(colour.GetPixel(30, 50), 0xFF00FF00u);  // green in colour
  }
}

TEST(ShapeElements, NegativeColours) {
  ShapeFields f = InDots(203, 10, 10, 40, 40);
  f.strokeWidth = RecordFor(3, 203);
  f.strokeColor = kNone;
  f.fillColor = kNone;
  auto box = MakeShape(code::kRectangle, 203, f);
  // The outline of colour -1 is still drawn, in opaque white: visible on black.
  const Bitmap drawn = DrawOnWhite(*box, 60, 60, false, kest::gfx::kOpaqueBlack);
  EXPECT_EQ(drawn.GetPixel(30, 10), 0xFFFFFFFFu);
  EXPECT_EQ(drawn.GetPixel(30, 30), 0xFF000000u);  // no interior
  const std::string svg = Svg(*box);
  // Unlike the drawing, the SVG leaves an outline of colour -1 out.
  EXPECT_NE(svg.find(" stroke=\"none\""), std::string::npos) << svg;
  EXPECT_NE(svg.find(" fill=\"none\""), std::string::npos) << svg;
}

// Dark pixels along the middle of the top edge of a box outline.
int TopEdgeCoverage(int32_t dashStyle) {
  ShapeFields f = InDots(203, 10, 20, 180, 40);
  f.strokeWidth = RecordFor(2, 203);
  f.dashStyle = dashStyle;
  auto box = MakeShape(code::kRectangle, 203, f);
  const Bitmap drawn = DrawOnWhite(*box, 200, 80, false);
  int dark = 0;
  // The box spans x 10 to 190; leaving 10 dots off each end keeps the upright sides out of the
  // count, so a solid line gives 180 - 20 = 160.
  for (int x = 20; x < 180; ++x) dark += IsDark(drawn, x, 20) ? 1 : 0;
  return dark;
}

TEST(ShapeElements, DashStylesBreakTheOutline) {
  EXPECT_EQ(TopEdgeCoverage(0), 160);
  EXPECT_EQ(TopEdgeCoverage(5), 160);  // outside 1-4: solid
  EXPECT_EQ(TopEdgeCoverage(-1), 160);
  // Dash style 2 at width 2: dashes and gaps of w x w = 4 dots each.
  const int dotted = TopEdgeCoverage(2);
  EXPECT_NEAR(dotted, 80, 8);
  // The other patterns leave gaps of their own lengths: coverage between the two extremes.
  for (int32_t style : {1, 3, 4}) {
    const int coverage = TopEdgeCoverage(style);
    EXPECT_GT(coverage, 40) << style;
    EXPECT_LT(coverage, 150) << style;
  }
}

TEST(ShapeElements, DashedSvgMatchesTheDashTable) {
  ShapeFields f = InDots(203, 10, 10, 40, 40);
  f.strokeWidth = RecordFor(2, 203);
  f.dashStyle = 3;
  EXPECT_NE(Svg(*MakeShape(code::kEllipse, 203, f)).find(" stroke-dasharray=\"12,8,4,8\""),
            std::string::npos);
  // A style outside 1 to 4 writes no dash attribute at all, in step with the solid line such a
  // style draws.
  f.dashStyle = 5;
  EXPECT_EQ(Svg(*MakeShape(code::kEllipse, 203, f)).find("dasharray"), std::string::npos);
}

TEST(ShapeElements, RoundedCornersAndSquareOnes) {
  ShapeFields f = InDots(203, 10, 10, 60, 40);
  f.fillColor = kBlack;
  // With radius 10 the arc's centre is (20, 20). The middle of pixel (11, 11) is 8.5 dots from it
  // each way, about 12 in all, so it falls outside the arc.
  f.special = RecordFor(10, 203);
  auto rounded = MakeShape(code::kRectangle, 203, f);
  ASSERT_EQ(static_cast<KBox&>(*rounded).cornerRadiusDots, 10);
  Bitmap drawn = DrawOnWhite(*rounded, 80, 60, false);
  EXPECT_FALSE(IsDark(drawn, 11, 11));  // cut off by the arc
  EXPECT_TRUE(IsDark(drawn, 20, 20));   // the arc's centre, inside
  EXPECT_TRUE(IsDark(drawn, 40, 11));   // the straight top side
  EXPECT_EQ(Svg(*rounded),
            "<rect x=\"10\" y=\"10\" width=\"60\" height=\"40\" rx=\"10\" ry=\"10\" stroke-width=\"0\""
            " stroke=\"rgb(0,0,0)\" fill=\"rgb(0,0,0)\"/>");
  ExpectSvgLikeDrawing(*rounded, 80, 60);

  // A zero radius must give a plain rectangle, in the SVG without rx and ry.
  f.special = 0;
  auto square = MakeShape(code::kRectangle, 203, f);
  drawn = DrawOnWhite(*square, 80, 60, false);
  EXPECT_TRUE(IsDark(drawn, 11, 11));
  EXPECT_EQ(Svg(*square).find("rx="), std::string::npos);
}

TEST(ShapeElements, DiamondAndTriangleFigures) {
  ShapeFields f = InDots(203, 10, 10, 40, 40);
  f.fillColor = kBlack;
  auto diamond = MakeShape(code::kDiamond, 203, f);
  Bitmap drawn = DrawOnWhite(*diamond, 60, 60, false);
  EXPECT_TRUE(IsDark(drawn, 30, 30));
  // Inside the diamond the distances from the centre (30, 30) add up to at most 20; (13, 13) has
  // 17 + 17 = 34.
  EXPECT_FALSE(IsDark(drawn, 13, 13));
  EXPECT_FALSE(IsDark(drawn, 47, 47));
  ExpectSvgLikeDrawing(*diamond, 60, 60);

  for (int32_t kind : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(kind);
    f.special = kind;
    auto triangle = MakeShape(code::kTriangle, 203, f);
    drawn = DrawOnWhite(*triangle, 60, 60, false);
    // Kinds 2 and 3 have their top corner at the left of the box, so at y = 14 the figure covers
    // about x 10 to 14, which includes 12. For 0, 1 and 4 it is in the middle, and the figure
    // covers about 28 to 32 there.
    const bool right = kind == 2 || kind == 3;
    EXPECT_EQ(IsDark(drawn, 12, 14), right);  // near the top-left corner
    EXPECT_TRUE(IsDark(drawn, 30, 45));
    EXPECT_FALSE(IsDark(drawn, 48, 14));
    ExpectSvgLikeDrawing(*triangle, 60, 60);
  }
}

TEST(ShapeElements, SvgTexts) {
  ShapeFields f = InDots(300, 20, 30, 11, 7);
  f.strokeWidth = RecordFor(1, 300);
  // Read from the low byte up, 0x40, 0x80 and 0xFF give rgb(64,128,255).
  f.strokeColor = 0x00FF8040;
  f.fillColor = kRed;
  EXPECT_EQ(Svg(*MakeShape(code::kEllipse, 300, f)),
            "<ellipse cx=\"26\" cy=\"34\" rx=\"6\" ry=\"4\" stroke-width=\"1\""
            " stroke=\"rgb(64,128,255)\" fill=\"rgb(255,0,0)\"/>");
  // Halves rounded away from zero: 11 / 2 -> 6, 7 / 2 -> 4.
  EXPECT_EQ(Svg(*MakeShape(code::kDiamond, 300, f)),
            "<polygon points=\"20,34 26,30 31,34 26,37\" stroke-width=\"1\""
            " stroke=\"rgb(64,128,255)\" fill=\"rgb(255,0,0)\"/>");
  EXPECT_EQ(Svg(*MakeShape(code::kTriangle, 300, f)),
            "<polygon points=\"26,30 31,37 20,37\" stroke-width=\"1\""
            " stroke=\"rgb(64,128,255)\" fill=\"rgb(255,0,0)\"/>");
  f.special = 2;
  // The text carries the normalised angle, 270, and the box's top-left corner (20, 30) as the
  // centre of the turn.
  f.rotation = -90;
  f.dashStyle = 2;
  f.fillColor = kNone;
  EXPECT_EQ(Svg(*MakeShape(code::kTriangle, 300, f)),
            "<polygon points=\"20,30 31,37 20,37\" stroke-width=\"1\" stroke-dasharray=\"2,2\""
            " stroke=\"rgb(64,128,255)\" fill=\"none\" transform=\"rotate(270 20 30)\"/>");
  f.rotation = 360;
  EXPECT_EQ(Svg(*MakeShape(code::kTriangle, 300, f)).find("transform"), std::string::npos);
}

TEST(ShapeElements, OddEllipseDrawsItsBoxAndRoundsItsSvgHalves) {
  ShapeFields f = InDots(203, 10, 10, 11, 30);
  f.fillColor = kBlack;
  auto ellipse = MakeShape(code::kEllipse, 203, f);
  ASSERT_EQ(ellipse->widthDots, 11);
  const Bitmap drawn = DrawOnWhite(*ellipse, 40, 50, false);
  // The drawing keeps the odd width, 10 + 11 = 21. The SVG rounds 11 / 2 up to 6 for both centre
  // and radius, so it reaches from 10 to 22.
  ExpectRectNear(DarkBounds(drawn), 10, 10, 21, 40);
  const std::string svg = Svg(*ellipse);
  EXPECT_NE(svg.find(" cx=\"16\""), std::string::npos) << svg;
  EXPECT_NE(svg.find(" rx=\"6\""), std::string::npos) << svg;
  ExpectSvgLikeDrawing(*ellipse, 40, 50, 0.25);  // the SVG box is one dot wider
}

TEST(ShapeElements, DegenerateAndExtremeRecordsDoNotFail) {
  ShapeFields f;
  // At 4000 dpi this gives about 3.1 million million dots, far past int32. Conversion, the sum of
  // position and size, and Offset each have to stop at INT32_MAX instead of wrapping round.
  f.x = f.y = 2'000'000'000;
  f.width = f.height = 2'000'000'000;
  f.strokeWidth = -100;
  f.fillColor = kBlack;
  for (int32_t shapeCode : {code::kEllipse, code::kRectangle, code::kDiamond, code::kTriangle}) {
    auto shape = MakeShape(shapeCode, 4000, f);  // dots saturate int32
    KRect dots;
    shape->GetDotBounds(dots);
    EXPECT_EQ(dots.right, INT32_MAX);
    shape->Offset(INT32_MAX, INT32_MAX);
    EXPECT_EQ(shape->xDots, INT32_MAX);
    std::string svg;
    shape->WriteSvg(svg);
    EXPECT_FALSE(svg.empty());
    Bitmap bitmap(10, 10);
    kest::gfx::Graphics graphics(bitmap);
    shape->Draw(false, graphics);  // a negative pen width is refused by the drawing layer
    EXPECT_EQ(graphics.GetLastStatus(), kest::gfx::Status::InvalidParameter);
  }
}

}  // namespace
