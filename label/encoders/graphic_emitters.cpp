/*
 * Renders shapes and pictures to bitmaps and writes them in the graphic format of a printer
 * language. The shape and image functions make a bitmap and hand it to BitmapGraphic, which turns
 * it, makes it 1-bit and passes it to the family's writer. Results come back through
 * GraphicOutput, the turned corner through position. The Ipl family leaves this path early: its
 * writer takes the turned bitmap itself with a place derived from out.x and out.y, and position
 * stays as it was.
 */
#include "label/encoders/graphic_emitters.h"

#include "label/element/dot_math.h"
#include "label/encoders/bitmap_convert.h"
#include "label/encoders/graphic_writers.h"
#include "label/encoders/ipl_graphic.h"
#include "label/encoders/zpl_graphic.h"
#include "label/picture/picture_bytes.h"

namespace orvane {

using kest::gfx::Bitmap;
using kest::gfx::Point;

namespace {

// Polarity of the 1-bit bitmap: a black dot is a set bit for these three families and a clear bit
// for Ppl and Row. Ipl is written before this is asked.
bool BlackIsOne(GraphicFamily family) {
  return family == GraphicFamily::Zpl || family == GraphicFamily::Cpcl || family == GraphicFamily::Sbpl;
}

bool WriteMono(GraphicFamily family, Bitmap mono, GraphicOutput& out) {
  switch (family) {
    case GraphicFamily::Zpl:
      return DownloadZplGraphic(std::move(mono), out.name, out.text);
    case GraphicFamily::Ppl:
      // The size is read first because the writer call moves mono away.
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

}  // namespace

bool BitmapGraphic(GraphicFamily family, Bitmap rendered, int angle, Point* position, GraphicOutput& out) {
  if (rendered.IsNull()) return false;
  if (family == GraphicFamily::Ipl) {
    // Stays 0, 0 for an unturned graphic, which then keeps its place. A turn that moves the corner
    // by -20 dots takes an out.x of 100 to 80.
    Point moved;
    if (angle != 0) {
      rendered = RotateBitmap(std::move(rendered), angle, &moved);
      if (rendered.IsNull()) return false;
    }
    return WriteIplGraphic(std::move(rendered), out.bytes, AddDots(out.x, moved.x), AddDots(out.y, moved.y));
  }
  if (angle != 0) {
    // Turning comes before the 1-bit conversion, so black and white are decided on the turned
    // picture.
    rendered = RotateBitmap(std::move(rendered), angle, position);
    if (rendered.IsNull()) return false;
  }
  Bitmap mono = ToMonochromeBitmap(std::move(rendered), BlackIsOne(family));
  if (mono.IsNull()) return false;
  return WriteMono(family, std::move(mono), out);
}

// Neither this nor the functions below check the render: a null bitmap gives false in
// BitmapGraphic.
bool PolygonGraphic(GraphicFamily family, int width, int height, float penWidth, int32_t fill, int32_t dashStyle,
                    const Point* points, int count, int angle, Point* position, GraphicOutput& out) {
  return BitmapGraphic(family, RenderPolygonBitmap(width, height, penWidth, fill, dashStyle, points, count), angle,
                       position, out);
}

bool RuleGraphic(GraphicFamily family, int length, int penWidth, int32_t dashStyle, bool vertical, int angle,
                 Point* position, GraphicOutput& out) {
  return BitmapGraphic(family, RenderRuleBitmap(length, penWidth, dashStyle, vertical), angle, position, out);
}

bool PathGraphic(GraphicFamily family, int width, int height, std::span<const PathItem> items, int angle,
                 Point* position, GraphicOutput& out) {
  return BitmapGraphic(family, RenderPathBitmap(width, height, items), angle, position, out);
}

bool EllipseGraphic(GraphicFamily family, int width, int height, float penWidth, int32_t dashStyle, int32_t fill,
                    int angle, Point* position, GraphicOutput& out) {
  return BitmapGraphic(family, RenderEllipseBitmap(width, height, penWidth, dashStyle, fill), angle, position, out);
}

bool BoxGraphic(GraphicFamily family, int width, int height, int radius, float penWidth, int32_t dashStyle,
                int32_t fill, int angle, Point* position, GraphicOutput& out) {
  return BitmapGraphic(family, RenderBoxBitmap(width, height, radius, penWidth, dashStyle, fill), angle, position, out);
}

bool ImageGraphic(GraphicFamily family, const uint8_t* bytes, size_t length, int width, int height, int angle,
                  Point* position, GraphicOutput& out) {
  // Missing bytes are a failure, unlike bytes that do not decode, which still go on to be written.
  if (bytes == nullptr || length == 0) return false;
  Bitmap picture = BitmapFromBytes(bytes, length);
  // A picture that does not decode scales to an empty white graphic of the element's size.
  if (picture.IsNull()) picture = Bitmap(1, 1, kest::gfx::PixelFormat::Rgb24);
  return BitmapGraphic(family, ScaleBitmap(std::move(picture), width, height), angle, position, out);
}

}  // namespace orvane
