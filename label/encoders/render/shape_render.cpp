#include "label/encoders/render/shape_render.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "label/element/dash_style.h"
#include "label/shape/rounded_rectangle.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/path.h"

namespace orvane {

using kest::gfx::Bitmap;
using kest::gfx::Path;
using kest::gfx::PointF;

namespace {

// The part `window` of a width x height canvas (all of it without a window).
Bitmap DrawFigure(int width, int height, const Path& figure, const kest::gfx::Pen* pen, bool filled,
                  const kest::gfx::Rect* window) {
  const kest::gfx::Rect area = window != nullptr ? *window : kest::gfx::Rect{0, 0, width, height};
  Bitmap bitmap(area.width, area.height, kest::gfx::PixelFormat::Rgb24);
  if (bitmap.IsNull()) return {};
  kest::gfx::Graphics g(bitmap);
  g.TranslateTransform(static_cast<float>(-area.x), static_cast<float>(-area.y));
  g.Clear(kest::gfx::kOpaqueWhite);
  if (filled) g.FillPath(kest::gfx::SolidBrush(kest::gfx::kOpaqueBlack), figure);
  if (pen != nullptr) g.DrawPath(*pen, figure);
  return bitmap;
}

// Where the outline lies on a canvas whose corner is half a stroke, in whole dots, above and left of
// the shape's box (the encoders place it there): the shape keeps the dots of the drawing.
float StrokeInset(float penWidth) { return std::floor(std::max(0.0f, penWidth) / 2); }

}  // namespace

int OutlinedCanvasSide(int length, float penWidth) {
  const double side = std::ceil(static_cast<double>(length) + std::max(0.0f, penWidth));
  // A side past the int range makes no bitmap; stop at the limit rather than convert out of range.
  constexpr int kLimit = std::numeric_limits<int>::max();
  return side < static_cast<double>(kLimit) ? static_cast<int>(side) : kLimit;
}

namespace {

Bitmap DrawOutlinedFigure(int width, int height, float penWidth, int32_t dashStyle, int32_t fill, const Path& figure,
                          const kest::gfx::Rect* window) {
  const kest::gfx::Pen pen = MakeDashPen(penWidth, dashStyle);
  return DrawFigure(OutlinedCanvasSide(width, penWidth), OutlinedCanvasSide(height, penWidth), figure, &pen, fill >= 0,
                    window);
}

}  // namespace

kest::gfx::Pen MakeDashPen(float width, int32_t dashStyle) {
  kest::gfx::Pen pen(kest::gfx::kOpaqueBlack, width);
  if (IsDashedStyle(dashStyle)) pen.SetDashPattern(PenDashPattern(dashStyle, width));
  return pen;
}

float PolygonStrokeMargin(const kest::gfx::Point* points, int count, float penWidth) {
  const double half = std::max(0.0f, penWidth) / 2;
  if (points == nullptr || count < 3) return static_cast<float>(std::ceil(half));
  const bool closed = points[0] == points[count - 1];
  const int vertices = closed ? count - 1 : count;
  // A miter reaches half the stroke over the sine of half the corner's angle, at most the pen's limit.
  const double limit = kest::gfx::Pen(kest::gfx::kOpaqueBlack, 1).MiterLimit();
  double reach = 1;
  for (int i = 0; i < vertices; ++i) {
    if (!closed && (i == 0 || i == vertices - 1)) continue;
    const kest::gfx::Point p = points[i];
    const kest::gfx::Point a = points[(i + vertices - 1) % vertices];
    const kest::gfx::Point b = points[(i + 1) % vertices];
    const double ax = a.x - p.x, ay = a.y - p.y, bx = b.x - p.x, by = b.y - p.y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (la == 0 || lb == 0) continue;
    const double angle = std::acos(std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0));
    const double s = std::sin(angle / 2);
    reach = std::max(reach, s > 1 / limit ? 1 / s : limit);
  }
  // Whole dots, so that the vertices stay on the dots the drawing puts them on.
  return static_cast<float>(std::ceil(half * reach));
}

int PolygonCanvasSide(int length, const kest::gfx::Point* points, int count, float penWidth) {
  return OutlinedCanvasSide(length, 2 * PolygonStrokeMargin(points, count, penWidth));
}

Bitmap RenderPolygonBitmap(int width, int height, float penWidth, int32_t fill, int32_t dashStyle,
                           const kest::gfx::Point* points, int count, const kest::gfx::Rect* window) {
  if (points == nullptr || count <= 0 || width <= 0 || height <= 0) return {};
  double minX = points[0].x, minY = points[0].y, maxX = minX, maxY = minY;
  for (int i = 1; i < count; ++i) {
    minX = std::min<double>(minX, points[i].x);
    minY = std::min<double>(minY, points[i].y);
    maxX = std::max<double>(maxX, points[i].x);
    maxY = std::max<double>(maxY, points[i].y);
  }
  if (!(maxX > minX && maxY > minY)) return {};
  // The figure fills width x height; the stroke keeps its own width and lies whole on the canvas,
  // miters included.
  const double sx = width / (maxX - minX), sy = height / (maxY - minY);
  const double inset = PolygonStrokeMargin(points, count, penWidth);
  std::vector<PointF> line;
  line.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    line.push_back({float((points[i].x - minX) * sx + inset), float((points[i].y - minY) * sy + inset)});
  // A polygon that returns to its first point is a closed figure, joined there as the drawing joins it.
  const bool closed = count > 2 && points[0] == points[count - 1];
  if (closed) line.pop_back();
  Path figure;
  figure.AddLines(line);
  if (closed) figure.CloseFigure();
  const kest::gfx::Pen pen = MakeDashPen(penWidth, dashStyle);
  return DrawFigure(PolygonCanvasSide(width, points, count, penWidth),
                    PolygonCanvasSide(height, points, count, penWidth), figure, &pen, fill >= 0, window);
}

Bitmap RenderRuleBitmap(int length, int penWidth, int32_t dashStyle, bool vertical, const kest::gfx::Rect* window) {
  if (length < 1 || penWidth < 1) return {};
  const float middle = static_cast<float>(penWidth) / 2;
  Path figure;
  if (vertical)
    figure.AddLine(middle, 0, middle, float(length));
  else
    figure.AddLine(0, middle, float(length), middle);
  const kest::gfx::Pen pen = MakeDashPen(float(penWidth), dashStyle);
  return vertical ? DrawFigure(penWidth, length, figure, &pen, false, window)
                  : DrawFigure(length, penWidth, figure, &pen, false, window);
}

Bitmap RenderEllipseBitmap(int width, int height, float penWidth, int32_t dashStyle, int32_t fill,
                           const kest::gfx::Rect* window) {
  if (width <= 0 || height <= 0) return {};
  const float inset = StrokeInset(penWidth);
  Path figure;
  figure.AddEllipse(kest::gfx::RectF{inset, inset, float(width), float(height)});
  return DrawOutlinedFigure(width, height, penWidth, dashStyle, fill, figure, window);
}

Bitmap RenderBoxBitmap(int width, int height, int radius, float penWidth, int32_t dashStyle, int32_t fill,
                       const kest::gfx::Rect* window) {
  if (width <= 0 || height <= 0) return {};
  const float inset = StrokeInset(penWidth);
  Path figure;
  AddRoundedRectangle(figure, inset, inset, width, height, radius);
  return DrawOutlinedFigure(width, height, penWidth, dashStyle, fill, figure, window);
}

}  // namespace orvane
