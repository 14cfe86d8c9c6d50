#pragma once
// A device context over a painter: solid pens and brushes, rectangles and lines, text, and bitmaps
// copied, stretched, alpha-blended or colour-keyed. Pixel rules follow the window system the toolkit
// was made for: a rectangle's right and bottom edges and a line's last point are left out.

#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/window/dc_types.h"

class QPainter;

namespace kest::window {

struct Pen {
  int width = 1;  // 0 draws one pixel wide
  ColorRef color = 0;
};

// The extent of one line of text in the font, without a context.
Size MeasureText(const std::u16string& text, const LogFont& font);

class DeviceContext {
 public:
  // Paints into the bitmap (Rgb24 or Argb32), which must outlive this object.
  explicit DeviceContext(gfx::Bitmap& target);
  // Paints through a painter that another object owns.
  explicit DeviceContext(QPainter& painter);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  bool IsValid() const;
  // Device pixels per unit of the context's coordinates: 2 on a screen scaled by two, 1 on a bitmap.
  double PixelRatio() const;
  // Moves the origin: every later coordinate is taken relative to (x, y) of the underlying surface.
  void SetOrigin(Point origin);
  Point Origin() const;

  void FillSolidRect(const RectL& rect, ColorRef color);
  // The colour laid over the rectangle at a constant opacity (0..255).
  void FillTranslucentRect(const RectL& rect, ColorRef color, int alpha);
  // Outline with the pen (none: no outline) and interior with the brush colour (kNoColor: not filled).
  void Rectangle(const RectL& rect, const Pen* pen, ColorRef brush);
  // The rectangle tiled with the bitmap, aligned to the context's origin.
  void FillPattern(const RectL& rect, const gfx::Bitmap& tile);
  // A closed polygon: outline with the pen (none: no outline), interior with the brush (kNoColor: none).
  void Polygon(const std::vector<Point>& points, const Pen* pen, ColorRef brush);
  // Segments between consecutive points; the last point itself is not drawn.
  void Polyline(const std::vector<Point>& points, const Pen& pen);
  // Transparent background; format flags of text_format.
  void DrawText(const std::u16string& text, const RectL& rect, unsigned format, const LogFont& font, ColorRef color);
  // Left-aligned text on an opaque background of the given colour over the text's own extent.
  void DrawOpaqueText(const std::u16string& text, const RectL& rect, unsigned format, const LogFont& font,
                      ColorRef color, ColorRef background);
  Size MeasureText(const std::u16string& text, const LogFont& font) const;

  // The source rectangle of the bitmap into dest (stretched when the sizes differ).
  void DrawBitmap(const gfx::Bitmap& bitmap, const RectL& dest, const RectL& source);
  // The whole bitmap onto dest at a constant opacity (0..255), source over.
  void AlphaBlend(const gfx::Bitmap& bitmap, const RectL& dest, int alpha);
  // Like DrawBitmap, leaving out every pixel of the key colour.
  void TransparentBlt(const gfx::Bitmap& bitmap, const RectL& dest, const RectL& source, ColorRef key);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kest::window
