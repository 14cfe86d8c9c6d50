// Fills through the coverage cache against the raster engine drawing the same fill itself.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gfx/font_family.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/opaque_fill.h"
#include "platform/gfx/path.h"
#include "platform/gfx/path_pieces.h"
#include "platform/gfx/qt_convert.h"
#include "platform/gfx/qt_image.h"
#include "platform/gfx/string_format.h"

namespace kest::gfx {
namespace {

enum class Background { White, Pattern, Translucent, Transparent };

// How far text composed from its glyphs may lie from one fill of its whole outline: a small share of
// its ink differs (without antialiasing, pixels whose centres lie on an edge flip), the centre of
// its ink and the box of its pixels stay.
constexpr double kMaxInkShare = 0.03;
constexpr double kMaxInkShift = 0.3;  // pixels
constexpr int kMaxBoxShift = 1;       // pixels

struct FillCase {
  const char16_t* face;
  const char16_t* text;
  float em;
  float angle;
  PointF offset;  // device translation, fractions included
  bool antialiased;
  Background background;
  Argb color;
  QSize device;
};

Bitmap MakeBackground(Background kind, QSize size) {
  const bool alpha = kind == Background::Translucent || kind == Background::Transparent;
  Bitmap b(size.width(), size.height(), alpha ? PixelFormat::Argb32 : PixelFormat::Rgb24);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      const auto v = std::uint8_t((x * 7 + y * 13) & 0xFF);
      switch (kind) {
        case Background::White: break;
        case Background::Pattern: b.SetPixel(x, y, MakeArgb(0xFF, v, std::uint8_t(255 - v), std::uint8_t(v ^ 0x5A))); break;
        case Background::Translucent: b.SetPixel(x, y, MakeArgb(std::uint8_t(v | 1), 0x20, v, 0xC0)); break;
        case Background::Transparent: break;
      }
    }
  return b;
}

Path TextOutline(const FillCase& c) {
  Path p(FillMode::Winding);
  EXPECT_EQ(p.AddString(c.text, FontFamily(c.face), font_style::kRegular, c.em, RectF{}, StringFormat()), Status::Ok);
  return p;
}

Matrix DeviceTransform(const FillCase& c) {
  Matrix m;
  m.Translate(c.offset.x, c.offset.y);
  m.Rotate(c.angle);
  return m;
}

// The raster engine's own fill of the case, as Graphics would have drawn it without the cache.
QImage EngineFill(const FillCase& c, const Path& path) {
  Bitmap target = MakeBackground(c.background, c.device);
  QImage image = QtImageOf(target)->convertToFormat(QtImageOf(target)->hasAlphaChannel()
                                                        ? QImage::Format_ARGB32_Premultiplied
                                                        : QImage::Format_RGB32);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, c.antialiased);
    painter.setWorldTransform(ToQTransform(DeviceTransform(c)));
    painter.fillPath(ToQPainterPath(path), ToQColor(c.color));
  }
  return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32) : image;
}

QImage GraphicsFill(const FillCase& c, const Path& path) {
  Bitmap target = MakeBackground(c.background, c.device);
  {
    Graphics g(target);
    g.SetSmoothingMode(c.antialiased ? SmoothingMode::AntiAlias : SmoothingMode::None);
    g.SetTransform(DeviceTransform(c));
    EXPECT_EQ(g.FillPath(SolidBrush(c.color), path), Status::Ok);
  }
  return *QtImageOf(target);
}

int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return n;
}

// A text's fill composed from the coverage of its glyphs against the raster engine's fill of its whole
// outline: the share of the text's ink (what the fill changed of the background, channel by channel)
// that differs, how far the centre of the ink moved, and how far the box of the inked pixels did.
struct InkDifference {
  double share = 0;
  double shift = 0;
  int boxShift = 0;
};

InkDifference CompareInk(const QImage& got, const QImage& expected, const FillCase& c) {
  const QImage background = *QtImageOf(MakeBackground(c.background, c.device));
  double ink = 0, differing = 0, gotX = 0, gotY = 0, gotInk = 0, wantX = 0, wantY = 0;
  InkDifference d;
  const auto channels = [](QRgb a, QRgb b) {
    return std::array<int, 4>{std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))};
  };
  QRect wantBox, gotBox;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x) {
      int want = 0, have = 0, off = 0;
      for (int v : channels(expected.pixel(x, y), background.pixel(x, y))) want += v;
      for (int v : channels(got.pixel(x, y), background.pixel(x, y))) have += v;
      for (int v : channels(got.pixel(x, y), expected.pixel(x, y))) off += v;
      if (want > 0) wantBox |= QRect(x, y, 1, 1);
      if (have > 0) gotBox |= QRect(x, y, 1, 1);
      ink += want;
      differing += off;
      wantX += double(want) * x;
      wantY += double(want) * y;
      gotInk += have;
      gotX += double(have) * x;
      gotY += double(have) * y;
    }
  if (ink <= 0 || gotInk <= 0) return {ink == gotInk ? 0.0 : 1.0, 0, 0};
  d.boxShift = std::max({std::abs(gotBox.left() - wantBox.left()), std::abs(gotBox.top() - wantBox.top()),
                         std::abs(gotBox.right() - wantBox.right()), std::abs(gotBox.bottom() - wantBox.bottom())});
  d.share = differing / ink;
  d.shift = std::hypot(gotX / gotInk - wantX / ink, gotY / gotInk - wantY / ink);
  return d;
}

// Text sits where the raster engine puts it; its edge pixels differ by a small share of its ink.
void ExpectTextFill(const QImage& got, const QImage& expected, const FillCase& c, const std::string& what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  ASSERT_EQ(got.format(), expected.format()) << what;
  const InkDifference d = CompareInk(got, expected, c);
  EXPECT_LE(d.share, kMaxInkShare) << what;
  EXPECT_LE(d.shift, kMaxInkShift) << what;
  EXPECT_LE(d.boxShift, kMaxBoxShift) << what;
}

std::string Describe(const FillCase& c) {
  return QString::fromStdU16String(std::u16string(c.face) + u" " + c.text).toStdString() + " em " +
         std::to_string(c.em) + " angle " + std::to_string(c.angle) + " at " + std::to_string(c.offset.x) + "," +
         std::to_string(c.offset.y) + (c.antialiased ? " aa" : "") + " background " +
         std::to_string(int(c.background)) + " colour " + std::to_string(c.color) + " device " +
         std::to_string(c.device.width()) + "x" + std::to_string(c.device.height());
}

TEST(GfxFillCoverage, CachedFillsSetTheSamePixelsAsTheRasterEngine) {
  const QSize small(180, 60), wide(400, 140);
  const Argb red = MakeArgb(0xFF, 0xC0, 0x10, 0x30), halfBlue = MakeArgb(0x80, 0, 0, 0xFF);
  const std::vector<FillCase> cases = {
      {u"Arial", u"Kest A-100", 32.4f, 0, {4, 6}, false, Background::White, kOpaqueBlack, small},
      {u"Arial", u"Kest A-100", 32.4f, 0, {4.25f, 6.5f}, false, Background::White, kOpaqueBlack, small},
      {u"Arial", u"Kest A-100", 32.4f, 0, {4.7f, 6.3f}, true, Background::Pattern, red, small},
      {u"Arial", u"500 g x 12", 24, 0, {3.5f, 3.5f}, true, Background::Translucent, kOpaqueBlack, small},
      {u"Arial", u"500 g x 12", 24, 0, {3.5f, 3.5f}, true, Background::Transparent, kOpaqueWhite, small},
      {u"Times New Roman", u"B2026-12-21", 47.3f, 30, {60.1f, -5.2f}, true, Background::White, kOpaqueBlack, wide},
      {u"Times New Roman", u"B2026-12-21", 47.3f, 90, {120, 2}, false, Background::Pattern, kOpaqueBlack, wide},
      {u"SimSun", u"标签 A-100", 40, 0, {2.5f, 1}, false, Background::White, kOpaqueBlack, wide},
      {u"SimSun", u"标签 A-100", 40, -12.5f, {20.9f, 40.4f}, true, Background::Pattern, red, wide},
      {u"Microsoft YaHei", u"标签", 90, 180, {300.3f, 120.6f}, true, Background::White, kOpaqueBlack, wide},
      // Partly off the device: the clip is part of what the cache keeps apart.
      {u"Arial", u"KEST2026000123", 60, 0, {-30.5f, 20}, true, Background::White, kOpaqueBlack, small},
      {u"Arial", u"KEST2026000123", 60, 0, {-30.5f, 20}, true, Background::White, kOpaqueBlack, QSize(120, 50)},
      // A translucent brush is left to the raster engine.
      {u"Arial", u"Kest A-100", 32.4f, 0, {4.25f, 6.5f}, true, Background::Pattern, halfBlue, small},
  };
  for (const FillCase& c : cases) {
    const Path path = TextOutline(c);
    const QImage expected = EngineFill(c, path);
    // The first fill may fill the cache, the second is served from it and sets the same pixels.
    const QImage first = GraphicsFill(c, path);
    ExpectTextFill(first, expected, c, Describe(c));
    EXPECT_EQ(DifferingPixels(GraphicsFill(c, path), first), 0) << Describe(c) << " (again)";
    // The same outline without its glyphs is filled as the raster engine fills it.
    const Path plain(path.Points(), path.Types(), path.GetFillMode());
    EXPECT_EQ(DifferingPixels(GraphicsFill(c, plain), expected), 0) << Describe(c) << " (outline)";
  }
}

TEST(GfxFillCoverage, LongPartlyCoveredEdgesBlendAsTheRasterEngine) {
  // A shallow wedge: spans of one partial coverage run far longer than the engine's short-span loop.
  Path wedge(FillMode::Alternate);
  const PointF corners[] = {{2, 10.3f}, {390, 14.9f}, {390, 60.2f}, {2, 58.1f}};
  wedge.AddPolygon(corners);
  const FillCase c{u"", u"", 0, 0, {0.5f, 0.25f}, true, Background::Pattern, MakeArgb(0xFF, 0x40, 0x80, 0x20),
                   QSize(400, 80)};
  const QImage expected = EngineFill(c, wedge);
  EXPECT_EQ(DifferingPixels(GraphicsFill(c, wedge), expected), 0);
  EXPECT_EQ(DifferingPixels(GraphicsFill(c, wedge), expected), 0);
}

// Outlines of thousands of points that differ in one point only: the second is not served the
// first one's coverage.
TEST(GfxFillCoverage, OutlinesDifferingInOnePointAreKeptApart) {
  const FillCase c{u"Arial", u"KEST-2026-000417 Kest A-100 500 g", 30, 0, {3.25f, 4.5f}, true, Background::White,
                   kOpaqueBlack, QSize(560, 60)};
  const Path original = TextOutline(c);
  ASSERT_GT(original.PointCount(), 1000);
  for (const int moved : {1, original.PointCount() / 2 + 1, original.PointCount() - 2}) {
    std::vector<PointF> points(original.Points().begin(), original.Points().end());
    points[static_cast<size_t>(moved)].y += 6;
    const Path changed(points, original.Types(), original.GetFillMode());
    const QImage first = GraphicsFill(c, original);
    ExpectTextFill(first, EngineFill(c, original), c, "original");
    const QImage second = GraphicsFill(c, changed);
    EXPECT_EQ(DifferingPixels(second, EngineFill(c, changed)), 0) << "point " << moved;
    EXPECT_GT(DifferingPixels(first, second), 0) << "point " << moved;
  }
}

// A text's glyphs follow its path through moves, scales, turns and appends; once single points move
// (a warp), the path is an outline like any other.
TEST(GfxFillCoverage, GlyphsFollowTheirPathUntilItsPointsMove) {
  const FillCase c{u"Arial", u"Lot 0417 标签", 28, 0, {0.5f, 0.25f}, true, Background::White, kOpaqueBlack,
                   QSize(300, 160)};
  Path text = TextOutline(c);
  text.Translate(7.3f, 40.6f);
  text.Scale(1.2f, 0.9f);
  Matrix turn;
  turn.RotateAt(-15, {60, 50});
  text.Transform(turn);
  Path label(FillMode::Winding);
  label.AddRectangle(RectF{2.5f, 2.5f, 40, 6});
  label.AddPath(text);
  ASSERT_FALSE(label.Glyphs().empty());
  ExpectTextFill(GraphicsFill(c, label), EngineFill(c, label), c, "moved, scaled, turned and appended");
  for (PointF& p : label.MutablePoints()) p.y += 0.05f * p.x;
  EXPECT_TRUE(label.Glyphs().empty());
  EXPECT_EQ(DifferingPixels(GraphicsFill(c, label), EngineFill(c, label)), 0);
}

// The coverage without a bitmap: its spans, its plane and its counts give the pixels Graphics sets.
TEST(GfxFillCoverage, OpaqueFillCoverageIsWhatGraphicsBlends) {
  const QSize device(260, 70);
  const FillCase c{u"Arial", u"KEST-2026 标签", 31.5f, 0, {5.5f, 7.25f}, true, Background::Pattern, kOpaqueBlack, device};
  const Path path = TextOutline(c);
  const QImage drawn = GraphicsFill(c, path);
  const Bitmap background = MakeBackground(c.background, device);
  const auto coverage = OpaqueFillCoverage(path, DeviceTransform(c), SmoothingMode::AntiAlias, device.width(),
                                           device.height());
  ASSERT_NE(coverage, nullptr);
  ASSERT_TRUE(coverage->AnyCovered());
  std::vector<int> plane(size_t(device.width()) * device.height(), 0);
  std::array<int32_t, 256> counted{};
  ForEachSpan(*coverage, [&](const CoverageSpan& s) {
    for (int x = s.x; x < s.x + s.length; ++x) {
      ASSERT_EQ(plane[size_t(s.y) * device.width() + x], 0) << "a pixel in two spans";
      plane[size_t(s.y) * device.width() + x] = s.coverage;
      ++counted[s.coverage];
    }
  });
  int differing = 0;
  for (int y = 0; y < device.height(); ++y)
    for (int x = 0; x < device.width(); ++x) {
      const int c8 = plane[size_t(y) * device.width() + x];
      const Argb under = background.GetPixel(x, y);
      const Argb expected = c8 == 0 ? under : OpaqueFillPixel(under, c.color, std::uint8_t(c8));
      differing += (Argb(drawn.pixel(x, y)) | kOpaqueBlack) != (expected | kOpaqueBlack) ? 1 : 0;
      const Rect& box = coverage->box;
      const bool inBox = x >= box.x && x < box.Right() && y >= box.y && y < box.Bottom();
      const int fromPlane = inBox ? coverage->plane[size_t(y - box.y) * box.width + (x - box.x)] : 0;
      ASSERT_EQ(fromPlane, c8) << x << "," << y;
    }
  EXPECT_EQ(differing, 0);
  counted[0] = coverage->box.width * coverage->box.height;
  for (int v = 1; v < 256; ++v) counted[0] -= counted[v];
  EXPECT_EQ(counted, coverage->pixelsAt);
  // Whole-pixel rectangles and huge outlines are filled another way.
  Path bar(FillMode::Winding);
  bar.AddRectangle(RectF{2, 2, 10, 20});
  EXPECT_EQ(OpaqueFillCoverage(bar, Matrix(), SmoothingMode::None, 40, 40), nullptr);
}

// Rows of text from y = 2, a row every `step` units: a step below the em size makes rows share pixels.
Path TextRows(int rows, float em, float step) {
  Path p(FillMode::Winding);
  for (int r = 0; r < rows; ++r)
    EXPECT_EQ(p.AddString(u"Kest gjpq 标签 A-100 ÅÉ", FontFamily(r % 2 ? u"SimSun" : u"Arial"), font_style::kRegular,
                          em, RectF{2, 2 + r * step, 0, 0}, StringFormat()),
              Status::Ok);
  return p;
}

TEST(GfxFillCoverage, LargeOutlinesFilledInPiecesSetTheSamePixelsAsOneFill) {
  const QSize device(420, 400);
  const Argb halfBlue = MakeArgb(0x80, 0, 0, 0xFF);
  struct PiecesCase {
    float step;
    bool splits;
    FillCase fill;
  };
  const std::vector<PiecesCase> cases = {
      {14, true, {u"", u"", 0, 0, {0.3f, 0.6f}, true, Background::White, kOpaqueBlack, device}},
      {14, true, {u"", u"", 0, 0, {0, 0}, false, Background::Pattern, kOpaqueBlack, device}},
      {14, true, {u"", u"", 0, 90, {410.5f, 0.5f}, true, Background::Translucent, kOpaqueBlack, device}},
      {14, true, {u"", u"", 0, 180, {410.5f, 399.5f}, true, Background::Pattern, halfBlue, device}},
      // Turned rows whose boxes overlap, and rows whose descenders reach into the next: one piece.
      {14, false, {u"", u"", 0, 20, {60.4f, -30.2f}, true, Background::Pattern, halfBlue, device}},
      {9.5f, false, {u"", u"", 0, 0, {0.5f, 0.5f}, true, Background::White, kOpaqueBlack, device}},
  };
  for (const PiecesCase& c : cases) {
    const Path path = TextRows(28, 12, c.step);
    ASSERT_GT(path.PointCount(), 8192);
    EXPECT_EQ(DisjointPieceStarts(path, DeviceTransform(c.fill), 2048).size() > 1, c.splits) << Describe(c.fill);
    const QImage expected = EngineFill(c.fill, path);
    const QImage first = GraphicsFill(c.fill, path);
    ExpectTextFill(first, expected, c.fill, Describe(c.fill) + " step " + std::to_string(c.step));
    EXPECT_EQ(DifferingPixels(GraphicsFill(c.fill, path), first), 0) << Describe(c.fill) << " (again)";
    const Path plain(path.Points(), path.Types(), path.GetFillMode());
    EXPECT_EQ(DifferingPixels(GraphicsFill(c.fill, plain), expected), 0) << Describe(c.fill) << " (outline)";
  }
}

TEST(GfxFillCoverage, PathsSplitOnlyWhereTheirPiecesTouchDifferentPixels) {
  const auto squares = [](std::initializer_list<RectF> rects) {
    Path p(FillMode::Winding);
    for (const RectF& r : rects) p.AddRectangle(r);
    return p;
  };
  const Matrix identity;
  // Apart by whole pixels, below and to the right: three pieces.
  EXPECT_EQ(DisjointPieceStarts(squares({{0, 0, 4, 4}, {0, 4, 4, 4}, {8, 8, 2, 2}}), identity, 1),
            (std::vector<int>{0, 4, 8}));
  // Later figures above and to the left of earlier ones.
  EXPECT_EQ(DisjointPieceStarts(squares({{10, 10, 4, 4}, {10, 0, 4, 4}, {0, 0, 2, 2}}), identity, 1),
            (std::vector<int>{0, 4, 8}));
  // The last square reaches back into the first's pixels: no split before the second either.
  EXPECT_EQ(DisjointPieceStarts(squares({{0, 0, 4, 4}, {0, 4, 4, 4}, {8, 0, 2, 2}}), identity, 1),
            (std::vector<int>{0, 8}));
  // Sharing the pixel row 3 (3.5 rounds out to 4), or one square reaching back over an earlier one.
  EXPECT_EQ(DisjointPieceStarts(squares({{0, 0, 4, 3.5f}, {0, 3.5f, 4, 4}}), identity, 1), (std::vector<int>{0}));
  EXPECT_EQ(DisjointPieceStarts(squares({{0, 0, 4, 4}, {0, 10, 4, 4}, {1, 1, 1, 1}}), identity, 1),
            (std::vector<int>{0}));
  // Pieces keep the least size; a turn that makes them overlap joins them; a point that is not finite.
  EXPECT_EQ(DisjointPieceStarts(squares({{0, 0, 4, 4}, {0, 4, 4, 4}, {0, 8, 4, 4}}), identity, 5),
            (std::vector<int>{0, 8}));
  Matrix turned;
  turned.Rotate(45);
  EXPECT_EQ(DisjointPieceStarts(squares({{0, 0, 4, 4}, {0, 4, 4, 4}}), turned, 1), (std::vector<int>{0}));
  EXPECT_EQ(DisjointPieceStarts(squares({{0, 0, 4, 4}, {0, 4, 4, std::nanf("")}}), identity, 1),
            (std::vector<int>{0}));
}

}  // namespace
}  // namespace kest::gfx
