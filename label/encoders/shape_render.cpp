/*
 * Builds a path for each shape and draws it through DrawFigure, the one place where canvases are
 * made. Ellipses and boxes keep their size on a canvas grown by the pen width, by way of
 * DrawOutlinedFigure, while polygons and filled paths are scaled to the requested size. Rules get
 * a canvas of exactly length by pen width. Sizes that cannot be drawn give a null bitmap, which
 * callers have to test for.
 */
#include "label/encoders/shape_render.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "label/element/dash_style.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/path.h"

namespace orvane {

using kest::gfx::Bitmap;
using kest::gfx::Path;
using kest::gfx::PointF;

namespace {

// A null pen leaves out the stroke and filled = false the fill, so one function serves rules,
// filled paths and outlined shapes.
Bitmap DrawFigure(int width, int height, const Path& figure, const kest::gfx::Pen* pen, bool filled, float scaleX = 1,
                  float scaleY = 1) {
  Bitmap bitmap(width, height, kest::gfx::PixelFormat::Rgb24);
  if (bitmap.IsNull()) return {};
  kest::gfx::Graphics g(bitmap);
  g.ScaleTransform(scaleX, scaleY);
  g.Clear(kest::gfx::kOpaqueWhite);
  if (filled) g.FillPath(kest::gfx::SolidBrush(kest::gfx::kOpaqueBlack), figure);
  if (pen != nullptr) g.DrawPath(*pen, figure);
  return bitmap;
}

// Canvas side that holds a length and a whole stroke.
int CanvasSide(int length, float penWidth) {
  // Adding in double keeps long lengths exact, since a float holds every whole number only up to
  // 16777216. Length 100 with pen 2.5 gives 103, and a negative pen width counts as 0.
  const double side = std::ceil(static_cast<double>(length) + std::max(0.0f, penWidth));
  // A side past the int range makes no bitmap; stop at the limit rather than convert out of range.
  constexpr int kLimit = std::numeric_limits<int>::max();
  return side < static_cast<double>(kLimit) ? static_cast<int>(side) : kLimit;
}

// The canvas grows by a whole pen width but the figure is not moved here: callers must already
// have inset it by half a pen, or the stroke is cut at the top and left.
Bitmap DrawOutlinedFigure(int width, int height, float penWidth, int32_t dashStyle, int32_t fill, const Path& figure) {
  const kest::gfx::Pen pen = MakeDashPen(penWidth, dashStyle);
  return DrawFigure(CanvasSide(width, penWidth), CanvasSide(height, penWidth), figure, &pen, fill >= 0);
}

}  // namespace

kest::gfx::Pen MakeDashPen(float width, int32_t dashStyle) {
  kest::gfx::Pen pen(kest::gfx::kOpaqueBlack, width);
  // The pattern is computed from the pen width as well as the style.
  if (IsDashedStyle(dashStyle)) pen.SetDashPattern(PenDashPattern(dashStyle, width));
  return pen;
}

Bitmap RenderPolygonBitmap(int width, int height, float penWidth, int32_t fill, int32_t dashStyle,
                           const kest::gfx::Point* points, int count) {
  if (points == nullptr || count <= 0 || width <= 0 || height <= 0) return {};
  std::vector<PointF> line;
  line.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) line.push_back({float(points[i].x), float(points[i].y)});
  Path figure;
  figure.AddLines(line);
  const kest::gfx::RectF bounds = figure.GetBounds();
  // This also protects the divisions below from a zero size, and the negated form rejects NaN
  // bounds, which a test for <= 0 would let through.
  if (!(bounds.width > 0 && bounds.height > 0)) return {};
  // The figure must start at the origin before scaling, which would stretch its distance from
  // there too. For x from 10 to 60 and width 100 it moves to 0 to 50 and is scaled by 2.
  if (bounds.x != 0 || bounds.y != 0) figure.Translate(-bounds.x, -bounds.y);
  const kest::gfx::Pen pen = MakeDashPen(penWidth, dashStyle);
  return DrawFigure(width, height, figure, &pen, fill >= 0, float(width) / bounds.width, float(height) / bounds.height);
}

Bitmap RenderRuleBitmap(int length, int penWidth, int32_t dashStyle, bool vertical) {
  if (length < 1 || penWidth < 1) return {};
  // A stroke centred at half the pen width fills the canvas across: pen 5 is drawn at 2.5 and
  // covers 0 to 5.
  const float middle = static_cast<float>(penWidth) / 2;
  Path figure;
  if (vertical)
    figure.AddLine(middle, 0, middle, float(length));
  else
    figure.AddLine(0, middle, float(length), middle);
  const kest::gfx::Pen pen = MakeDashPen(float(penWidth), dashStyle);
  return vertical ? DrawFigure(penWidth, length, figure, &pen, false)
                  : DrawFigure(length, penWidth, figure, &pen, false);
}

Bitmap RenderPathBitmap(int width, int height, std::span<const PathItem> items) {
  if (width <= 0 || height <= 0) return {};
  std::vector<PointF> points;
  std::vector<uint8_t> types;
  // Points and types stay parallel, one type byte for each point.
  for (const PathItem& item : items) {
    points.push_back({item.x, item.y});
    types.push_back(item.type);
  }
  const Path path(points, types, kest::gfx::FillMode::Alternate);
  const kest::gfx::Rect bounds = path.GetIntBounds();
  // Bounds without width or height are turned away before they become divisors in the scale.
  if (bounds.width <= 0 || bounds.height <= 0) return {};
  return DrawFigure(width, height, path, nullptr, true, float(width) / float(bounds.width),
                    float(height) / float(bounds.height));
}

Bitmap RenderEllipseBitmap(int width, int height, float penWidth, int32_t dashStyle, int32_t fill) {
  if (width <= 0 || height <= 0) return {};
  // With width 100 and pen 4 the ellipse spans 2 to 102 on a canvas of 104, leaving room for the
  // outer half of the stroke on both sides.
  const float inset = std::max(0.0f, penWidth) / 2;
  Path figure;
  figure.AddEllipse(kest::gfx::RectF{inset, inset, float(width), float(height)});
  return DrawOutlinedFigure(width, height, penWidth, dashStyle, fill, figure);
}

Bitmap RenderBoxBitmap(int width, int height, int radius, float penWidth, int32_t dashStyle, int32_t fill) {
  if (width <= 0 || height <= 0) return {};
  const float inset = std::max(0.0f, penWidth) / 2;
  const float left = inset, top = inset, right = inset + float(width), bottom = inset + float(height);
  Path figure;
  if (radius <= 0) {
    figure.AddRectangle(kest::gfx::RectF{left, top, float(width), float(height)});
  } else {
    // An arc is given by the square around its full circle, so radius 10 needs a side of 20. The
    // arcs run clockwise from the top-left corner and straight lines join each to the next;
    // changing their order would cross the outline. CloseFigure adds the left edge.
    const float d = 2.0f * float(radius);
    figure.AddArc({left, top, d, d}, 180, 90);
    figure.AddArc({right - d, top, d, d}, 270, 90);
    figure.AddArc({right - d, bottom - d, d, d}, 0, 90);
    figure.AddArc({left, bottom - d, d, d}, 90, 90);
    figure.CloseFigure();
  }
  return DrawOutlinedFigure(width, height, penWidth, dashStyle, fill, figure);
}

}  // namespace orvane
