#pragma once
// The graphic route shared by the encoders: an element is rendered to a bitmap, turned by its angle,
// made 1-bit in the polarity of its language and written in that language's graphic format. With a
// label clip only the part that lands on the label is rendered, and the picture is cut to the label.

#include <cstdint>
#include <string>
#include <vector>

#include "label/encoders/graphics/graphic_clip.h"
#include "label/encoders/render/shape_render.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orvane {

// One family of graphic format per language group.
enum class GraphicFamily {
  Zpl,   // ZPL: download command, black dot = set bit
  Ppl,   // PPLA, PPLB: PCX image, black dot = clear bit
  Ipl,   // IPL: packed raster thresholded from the 24-bit bitmap
  Cpcl,  // CPCL: hexadecimal rows, black dot = set bit
  Row,   // PPLE, TSPL: raw rows, black dot = clear bit
  Sbpl,  // SBPL: hexadecimal rows in blocks of 8, black dot = set bit
};

// Where a family's writer puts its result, and what it reports back.
struct GraphicOutput {
  std::string name = "TEMP.GRF";  // Zpl: the graphic's name
  std::string text;               // Zpl: download command appended; Cpcl, Sbpl: replaced by the rows
  std::vector<uint8_t> bytes;     // Ppl: PCX image appended; Ipl, Row: replaced
  int x = 0;                      // Ipl without a clip: sheet position of the graphic before turning
  int y = 0;
  int bytesPerRow = 0;  // Cpcl, Row, Sbpl
  int rows = 0;         // Cpcl, Row: rows; Sbpl: blocks of 8 rows
  int width = 0;        // Ppl: size of the 1-bit bitmap
  int height = 0;
  // When active (BaseEncoder::ClipAt), the graphic is cut to the label: its corner, anchor plus the
  // position reported back, is never left of or above the label and it never reaches past it; the Ipl
  // writer then gets that corner on the label. A graphic of which nothing lands on the label gives false.
  LabelClip clip;
};

// Turns (when angle is not 0), converts and writes a rendered bitmap, which it consumes. position is the
// graphic's top-left corner relative to its anchor, updated by the turn (the Ipl family without a clip
// does not use it: its writer gets x, y moved by the turn instead). False, nothing written, when any
// step fails.
bool BitmapGraphic(GraphicFamily family, kest::gfx::Bitmap rendered, int angle, kest::gfx::Point* position,
                   GraphicOutput& out);

// The polygon's canvas is grown by the stroke margin (RenderPolygonBitmap): the emitter moves position
// (Ipl: x, y) by that margin up and left itself, so the caller passes the corner of the polygon's box.
bool PolygonGraphic(GraphicFamily family, int width, int height, float penWidth, int32_t fill, int32_t dashStyle,
                    const kest::gfx::Point* points, int count, int angle, kest::gfx::Point* position,
                    GraphicOutput& out);
bool RuleGraphic(GraphicFamily family, int length, int penWidth, int32_t dashStyle, bool vertical, int angle,
                 kest::gfx::Point* position, GraphicOutput& out);
bool EllipseGraphic(GraphicFamily family, int width, int height, float penWidth, int32_t dashStyle, int32_t fill,
                    int angle, kest::gfx::Point* position, GraphicOutput& out);
bool BoxGraphic(GraphicFamily family, int width, int height, int radius, float penWidth, int32_t dashStyle,
                int32_t fill, int angle, kest::gfx::Point* position, GraphicOutput& out);
// Picture bytes scaled to width x height; bytes that do not decode give a white graphic of that size,
// no bytes give false.
bool ImageGraphic(GraphicFamily family, const uint8_t* bytes, size_t length, int width, int height, int angle,
                  kest::gfx::Point* position, GraphicOutput& out);

}  // namespace orvane
