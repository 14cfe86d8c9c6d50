#include "label/encoders/graphics/graphic_emitters.h"

#include <algorithm>
#include <functional>

#include "label/element/dot_math.h"
#include "label/element/units.h"
#include "label/encoders/graphics/graphic_writers.h"
#include "label/encoders/graphics/ipl_graphic.h"
#include "label/encoders/graphics/zpl_graphic.h"
#include "label/encoders/render/bitmap_convert.h"
#include "label/encoders/render/mono_bitmap_ops.h"
#include "label/encoders/render/scaled_picture_cache.h"

namespace orvane {

using kest::gfx::Bitmap;
using kest::gfx::Point;
using kest::gfx::Rect;

namespace {

// Makes the bitmap of a part of a canvas (canvas pixels), or of all of it for no window.
using CanvasRender = std::function<Bitmap(const Rect* window)>;

bool BlackIsOne(GraphicFamily family) {
  return family == GraphicFamily::Zpl || family == GraphicFamily::Cpcl || family == GraphicFamily::Sbpl;
}

bool WriteMono(GraphicFamily family, Bitmap mono, GraphicOutput& out) {
  switch (family) {
    case GraphicFamily::Zpl:
      return DownloadZplGraphic(std::move(mono), out.name, out.text);
    case GraphicFamily::Ppl:
      out.width = mono.Width();
      out.height = mono.Height();
      return WritePplGraphic(std::move(mono), out.bytes);
    case GraphicFamily::Cpcl:
      return WriteCpclGraphic(std::move(mono), out.text, out.bytesPerRow, out.rows);
    case GraphicFamily::Row:
      return WriteRowGraphic(std::move(mono), out.bytes, out.bytesPerRow, out.rows);
    case GraphicFamily::Sbpl:
      return WriteSbplGraphic(std::move(mono), out.text, out.bytesPerRow, out.rows);
    case GraphicFamily::Ipl:
      break;
  }
  return false;
}

bool WriteTurned(GraphicFamily family, Bitmap turned, Point iplAt, GraphicOutput& out) {
  if (family == GraphicFamily::Ipl) return WriteIplGraphic(std::move(turned), out.bytes, iplAt.x, iplAt.y);
  Bitmap mono = ToMonochromeBitmap(std::move(turned), BlackIsOne(family));
  if (mono.IsNull()) return false;
  return WriteMono(family, std::move(mono), out);
}

// RotateBitmap without a position; a 1-bit bitmap stays 1-bit through a quarter turn.
Bitmap TurnedPicture(Bitmap bitmap, int angle) {
  const int degrees = NormalizeRotation(angle);
  if (bitmap.Format() == kest::gfx::PixelFormat::Mono1 && degrees % 90 == 0) return TurnMonoQuarter(bitmap, degrees);
  return RotateBitmap(std::move(bitmap), angle, nullptr);
}

// A bitmap whose corner lies at `corner` from the anchor before turning: turned, cut to the label and
// written; position receives its corner from the anchor after the cut.
bool WriteClipped(GraphicFamily family, Bitmap bitmap, Point corner, int angle, Point* position,
                  GraphicOutput& out) {
  const Point turnedCorner = TurnedTopLeft(corner, bitmap.Width(), bitmap.Height(), angle);
  if (angle % 360 != 0) {
    bitmap = TurnedPicture(std::move(bitmap), angle);
    if (bitmap.IsNull()) return false;
  }
  Point at{AddDots(out.clip.anchor.x, turnedCorner.x), AddDots(out.clip.anchor.y, turnedCorner.y)};
  bitmap = CropToLabel(std::move(bitmap), out.clip, at);
  if (bitmap.IsNull()) return false;
  if (!WriteTurned(family, std::move(bitmap), at, out)) return false;
  if (position != nullptr)
    *position = {SaturateInt32(int64_t{at.x} - out.clip.anchor.x), SaturateInt32(int64_t{at.y} - out.clip.anchor.y)};
  return true;
}

// The corner the caller gives; an Ipl graphic without a clip takes its place from out.x, out.y instead.
Point StartCorner(GraphicFamily family, const Point* position, const GraphicOutput& out) {
  return (family != GraphicFamily::Ipl || out.clip.Active()) && position != nullptr ? *position : Point{};
}

// A canvas of width x height whose corner lies at `corner` from the anchor: only its visible part is
// rendered when the output has a clip. position (not for Ipl) receives the corner after turning.
bool CanvasGraphic(GraphicFamily family, int width, int height, const CanvasRender& render, int angle, Point corner,
                   Point* position, GraphicOutput& out) {
  if (!out.clip.Active()) {
    if (family == GraphicFamily::Ipl) {
      out.x = AddDots(out.x, corner.x);
      out.y = AddDots(out.y, corner.y);
      return BitmapGraphic(family, render(nullptr), angle, nullptr, out);
    }
    if (!BitmapGraphic(family, render(nullptr), angle, &corner, out)) return false;
    if (position != nullptr) *position = corner;
    return true;
  }
  const Rect window = VisibleCanvas(out.clip, corner, width, height, angle);
  if (window.width <= 0 || window.height <= 0) return false;
  Bitmap part = render(&window);
  if (part.IsNull()) return false;
  return WriteClipped(family, std::move(part), {AddDots(corner.x, window.x), AddDots(corner.y, window.y)}, angle,
                      position, out);
}

}  // namespace

bool BitmapGraphic(GraphicFamily family, Bitmap rendered, int angle, Point* position, GraphicOutput& out) {
  if (rendered.IsNull()) return false;
  if (out.clip.Active()) return WriteClipped(family, std::move(rendered), StartCorner(family, position, out), angle,
                                             position, out);
  if (family == GraphicFamily::Ipl) {
    Point moved;
    if (angle != 0) {
      rendered = RotateBitmap(std::move(rendered), angle, &moved);
      if (rendered.IsNull()) return false;
    }
    return WriteIplGraphic(std::move(rendered), out.bytes, AddDots(out.x, moved.x), AddDots(out.y, moved.y));
  }
  if (angle != 0) {
    rendered = RotateBitmap(std::move(rendered), angle, position);
    if (rendered.IsNull()) return false;
  }
  return WriteTurned(family, std::move(rendered), {}, out);
}

bool PolygonGraphic(GraphicFamily family, int width, int height, float penWidth, int32_t fill, int32_t dashStyle,
                    const Point* points, int count, int angle, Point* position, GraphicOutput& out) {
  // The canvas holds the whole stroke: its corner is the stroke margin above and left of the polygon's box.
  const int half = static_cast<int>(PolygonStrokeMargin(points, count, penWidth));
  const Point start = StartCorner(family, position, out);
  const CanvasRender render = [&](const Rect* window) {
    return RenderPolygonBitmap(width, height, penWidth, fill, dashStyle, points, count, window);
  };
  return CanvasGraphic(family, PolygonCanvasSide(width, points, count, penWidth),
                       PolygonCanvasSide(height, points, count, penWidth), render, angle,
                       {AddDots(start.x, -half), AddDots(start.y, -half)}, position, out);
}

bool RuleGraphic(GraphicFamily family, int length, int penWidth, int32_t dashStyle, bool vertical, int angle,
                 Point* position, GraphicOutput& out) {
  const CanvasRender render = [&](const Rect* window) {
    return RenderRuleBitmap(length, penWidth, dashStyle, vertical, window);
  };
  return CanvasGraphic(family, vertical ? penWidth : length, vertical ? length : penWidth, render, angle,
                       StartCorner(family, position, out), position, out);
}

bool EllipseGraphic(GraphicFamily family, int width, int height, float penWidth, int32_t dashStyle, int32_t fill,
                    int angle, Point* position, GraphicOutput& out) {
  const CanvasRender render = [&](const Rect* window) {
    return RenderEllipseBitmap(width, height, penWidth, dashStyle, fill, window);
  };
  return CanvasGraphic(family, OutlinedCanvasSide(width, penWidth), OutlinedCanvasSide(height, penWidth), render,
                       angle, StartCorner(family, position, out), position, out);
}

bool BoxGraphic(GraphicFamily family, int width, int height, int radius, float penWidth, int32_t dashStyle,
                int32_t fill, int angle, Point* position, GraphicOutput& out) {
  const CanvasRender render = [&](const Rect* window) {
    return RenderBoxBitmap(width, height, radius, penWidth, dashStyle, fill, window);
  };
  return CanvasGraphic(family, OutlinedCanvasSide(width, penWidth), OutlinedCanvasSide(height, penWidth), render,
                       angle, StartCorner(family, position, out), position, out);
}

bool ImageGraphic(GraphicFamily family, const uint8_t* bytes, size_t length, int width, int height, int angle,
                  Point* position, GraphicOutput& out) {
  if (bytes == nullptr || length == 0) return false;
  if (width <= 0 || height <= 0) return false;
  // A picture that does not decode scales to an empty white graphic of the element's size.
  const CanvasRender render = [&](const Rect* window) { return ScaledPicture(bytes, length, width, height, window); };
  return CanvasGraphic(family, width, height, render, angle, StartCorner(family, position, out), position, out);
}

}  // namespace orvane
