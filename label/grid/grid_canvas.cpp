/*
 * Two outputs for the same grid pieces: one draws on a graphics object, the other appends SVG
 * elements to a string. Both keep the line style from construction and apply it to lines and
 * frames, while a fill brings its own colour. Pieces appear in the order of the calls, so a later
 * one covers an earlier one where they overlap. The graphics object or string is held by reference
 * and must outlive the canvas.
 */
#include "label/grid/grid_canvas.h"

#include "label/element/color.h"
#include "label/element/dot_math.h"
#include "label/element/stroke_pen.h"
#include "label/element/svg_attributes.h"
#include "label/shape/rounded_rectangle.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/path.h"

namespace orvane {

// The pen is made once here, so lines and frames share the width, dash style and colour that mono
// and the style give it.
GraphicsGridCanvas::GraphicsGridCanvas(kest::gfx::Graphics& graphics, bool mono, const GridLineStyle& lines)
    : graphics_(graphics), mono_(mono), pen_(MakeStrokePen(mono, lines.color, lines.width, lines.dashStyle)) {}

void GraphicsGridCanvas::Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  // Floats hold whole numbers exactly up to 16777216; larger coordinates may be rounded.
  graphics_.DrawLine(pen_, float(x1), float(y1), float(x2), float(y2));
}

void GraphicsGridCanvas::Frame(int64_t x, int64_t y, int64_t width, int64_t height, int64_t radius) {
  if (radius <= 0) {
    graphics_.DrawRectangle(pen_, kest::gfx::RectF{float(x), float(y), float(width), float(height)});
    return;
  }
  kest::gfx::Path frame;
  AddRoundedRectangle(frame, double(x), double(y), double(width), double(height), double(radius));
  graphics_.DrawPath(pen_, frame);
}

// The outline is const, so one with another fill mode is copied and the copy switched. With the
// winding rule, overlapping contours that run the same way stay solid instead of cancelling out.
void GraphicsGridCanvas::Fill(const kest::gfx::Path& outline, int32_t color) {
  const kest::gfx::SolidBrush brush(InkArgb(mono_, color));
  if (outline.GetFillMode() == kest::gfx::FillMode::Winding) {
    graphics_.FillPath(brush, outline);
    return;
  }
  kest::gfx::Path winding = outline;
  winding.SetFillMode(kest::gfx::FillMode::Winding);
  graphics_.FillPath(brush, winding);
}

void SvgGridCanvas::Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  out_.append("<line");
  // Coordinates come in as 64-bit sums; saturating holds an oversized one at the int32 limit
  // instead of letting it wrap to the other side.
  AppendSvgInt(out_, "x1", SaturateInt32(x1));
  AppendSvgInt(out_, "y1", SaturateInt32(y1));
  AppendSvgInt(out_, "x2", SaturateInt32(x2));
  AppendSvgInt(out_, "y2", SaturateInt32(y2));
  AppendLineStyle();
  out_.append("/>");
}

void SvgGridCanvas::Frame(int64_t x, int64_t y, int64_t width, int64_t height, int64_t radius) {
  out_.append("<rect");
  AppendSvgInt(out_, "x", SaturateInt32(x));
  AppendSvgInt(out_, "y", SaturateInt32(y));
  AppendSvgInt(out_, "width", SaturateInt32(width));
  AppendSvgInt(out_, "height", SaturateInt32(height));
  if (radius > 0) {
    AppendSvgInt(out_, "rx", SaturateInt32(radius));
    AppendSvgInt(out_, "ry", SaturateInt32(radius));
  }
  AppendLineStyle();
  // SVG paints a rect black when fill is left out, so the attribute has to be written even for a
  // bare frame.
  AppendSvgColor(out_, "fill", -1);
  out_.append("/>");
}

// Shared by lines and frames, and called while the element's tag is still open, since it appends
// attributes only.
void SvgGridCanvas::AppendLineStyle() {
  AppendSvgInt(out_, "stroke-width", lines_.width);
  AppendSvgDashArray(out_, lines_.dashStyle, lines_.width);
  AppendSvgColor(out_, "stroke", lines_.color);
}

void SvgGridCanvas::Fill(const kest::gfx::Path& outline, int32_t color) {
  out_.append("<path");
  AppendSvgPathData(out_, outline);
  AppendSvgColor(out_, "stroke", -1);
  AppendSvgColor(out_, "fill", color);
  out_.append("/>");
}

}  // namespace orvane
