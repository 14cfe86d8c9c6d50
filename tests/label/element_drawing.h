#pragma once
// Drawing an element on a white bitmap and rendering its SVG with QtSvg, for pixel probes and for
// comparing the two.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "label/element/k_element.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"
#include "tests/platform/gfx_test_util.h"

namespace kest::test {

// A record length (0.01 mm) that converts to exactly `dots` at `dpi`.
inline int32_t RecordFor(int32_t dots, int32_t dpi) {
  return static_cast<int32_t>(std::lround(dots * 2540.0 / dpi));
}

inline gfx::Bitmap DrawOnWhite(orvane::KElement& element, int width, int height, bool mono,
                               gfx::Argb background = gfx::kOpaqueWhite) {
  gfx::Bitmap bitmap(width, height, gfx::PixelFormat::Rgb24);
  bitmap.Fill(background);
  gfx::Graphics graphics(bitmap);
  element.Draw(mono, graphics);
  EXPECT_EQ(graphics.GetLastStatus(), gfx::Status::Ok);
  return bitmap;
}

// The element's own picture (CreateBitmap with an offset from its corner) laid on a white bitmap of
// width x height whose corner is the element's: null when the element gives no picture.
template <typename Element>
gfx::Bitmap PictureInBox(const Element& element, int width, int height) {
  gfx::Point offset;
  const gfx::Bitmap picture = element.CreateBitmap(offset);
  if (picture.IsNull()) return {};
  gfx::Bitmap box(width, height, gfx::PixelFormat::Rgb24);
  box.Fill(gfx::kOpaqueWhite);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) box.SetPixel(x + offset.x, y + offset.y, picture.GetPixel(x, y));
  return box;
}

inline std::string SvgDocument(const std::string& fragment, int width, int height) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
         " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\">" +
         fragment + "</svg>";
}

// The element's SVG rendered over white; a null image when QtSvg refuses the text.
inline QImage RenderSvg(orvane::KElement& element, int width, int height) {
  std::string fragment;
  element.WriteSvg(fragment);
  QSvgRenderer renderer(QByteArray::fromStdString(SvgDocument(fragment, width, height)));
  if (!renderer.isValid()) return {};
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  return image;
}

inline bool IsDark(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return gfx::Luminance(uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p))) < 128;
}

// Pixels dark in one picture and not in the other, over the pixels dark in either. The SVG
// renderer smooths edges, so a faithful pair differs along the outlines only.
inline double DarkMismatch(const gfx::Bitmap& drawn, const QImage& rendered) {
  int either = 0, differ = 0;
  for (int y = 0; y < drawn.Height(); ++y)
    for (int x = 0; x < drawn.Width(); ++x) {
      const bool a = gfx::testing::IsDark(drawn, x, y);
      const bool b = IsDark(rendered, x, y);
      either += (a || b) ? 1 : 0;
      differ += (a != b) ? 1 : 0;
    }
  return either == 0 ? 0.0 : double(differ) / either;
}

// The element drawn in colour and its SVG rendered agree on the dark pixels.
inline void ExpectSvgLikeDrawing(orvane::KElement& element, int width, int height,
                                 double tolerance = 0.15) {
  const gfx::Bitmap drawn = DrawOnWhite(element, width, height, false);
  const QImage rendered = RenderSvg(element, width, height);
  ASSERT_FALSE(rendered.isNull());
  ASSERT_GT(gfx::testing::CountDark(drawn), 0);
  EXPECT_LE(DarkMismatch(drawn, rendered), tolerance);
}

// Edges of a rectangle within one pixel, for outlines whose half-width falls between pixels.
inline void ExpectRectNear(const gfx::Rect& actual, int left, int top, int right, int bottom) {
  EXPECT_NEAR(actual.x, left, 1);
  EXPECT_NEAR(actual.y, top, 1);
  EXPECT_NEAR(actual.Right(), right, 1);
  EXPECT_NEAR(actual.Bottom(), bottom, 1);
}

}  // namespace kest::test
