/*
 * Decodes a fixed-size element record into word art that keeps its geometry in design units and in
 * dots, and paints it on a graphics surface, into a bitmap or as SVG. The three outputs start from
 * the glyph paths that LayOutWordArt builds from the dot fields and the text, so those must be set
 * first. Painting and the bitmap turn the path points themselves, while SVG leaves them unturned
 * and puts the rotation on the enclosing group. Offset moves only the dot position; the
 * design-unit box stays as the record gave it.
 */
#include "label/word_art/k_word_art.h"

#include <algorithm>
#include <vector>

#include "label/element/color.h"
#include "label/element/dot_math.h"
#include "label/element/fixed_record.h"
#include "label/element/drawn_picture.h"
#include "label/element/svg_attributes.h"
#include "label/element/units.h"
#include "label/word_art/word_art_layout.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path.h"
#include "platform/gfx/pen.h"

namespace orvane {

namespace {

// Byte offsets into the record. The box is four consecutive 32-bit values (x, y, width, height at
// 8, 12, 16 and 20), so the rotation follows at 24.
constexpr size_t kOutline = 1, kLayout = 4, kBox = 8, kRotation = 24, kColor = 28, kArcStep = 32,
                 kOutlineWidth = 36, kFont = 40;

}  // namespace

// The base is built before the body's record exists, so a temporary record is made just to read
// byte 0.
KWordArt::KWordArt(int32_t dpi, const uint8_t* bytes, size_t size)
    : KElement(kKindWordArt, FixedRecord<kRecordSize>(bytes, size).Byte(0)) {
  const FixedRecord<kRecordSize> record(bytes, size);
  x = ToDesignUnits(record.Int32(kBox));
  y = ToDesignUnits(record.Int32(kBox + 4));
  width = ToDesignUnits(record.Int32(kBox + 8));
  height = ToDesignUnits(record.Int32(kBox + 12));
  outlineWidth = ToDesignUnits(record.Int32(kOutlineWidth));
  // The font block begins with its height, read here in design units and again below as part of
  // the whole block in dots.
  fontHeight = ToDesignUnits(record.Int32(kFont));
  outline = record.Byte(kOutline) != 0;
  xDots = ToDots(record.Int32(kBox), dpi);
  yDots = ToDots(record.Int32(kBox + 4), dpi);
  rotation = NormalizeRotationPositive(record.Int32(kRotation));
  widthDots = ToDots(record.Int32(kBox + 8), dpi);
  heightDots = ToDots(record.Int32(kBox + 12), dpi);
  layout = record.Int32(kLayout);
  color = record.Int32(kColor);
  arcStep = record.Int32(kArcStep);
  outlineWidthDots = ToDots(record.Int32(kOutlineWidth), dpi);
  font = ReadFontBlockInDots(record.At(kFont), dpi);
}

void KWordArt::GetDotBounds(KRect& out) const { out = BoxRect(xDots, yDots, widthDots, heightDots); }

void KWordArt::GetBounds(KRect& out) const { out = BoxRect(x, y, width, height); }

void KWordArt::Offset(int32_t dx, int32_t dy) {
  xDots = AddDots(xDots, dx);
  yDots = AddDots(yDots, dy);
}

namespace {

// The glyph paths as Draw paints them, in dots: laid out in the box and turned about its corner.
std::vector<kest::gfx::Path> PaintedPaths(const KWordArt& w) {
  std::vector<kest::gfx::Path> paths = LayOutWordArt(w);
  if (w.rotation != 0) {
    kest::gfx::Matrix turn;
    turn.RotateAt(static_cast<float>(w.rotation), kest::gfx::PointF{float(w.xDots), float(w.yDots)});
    for (kest::gfx::Path& path : paths) path.Transform(turn);
  }
  return paths;
}

// The ink is the caller's choice: Draw passes the one InkArgb derives, CreateBitmap passes black
// whatever the element's color.
void Paint(const KWordArt& w, const std::vector<kest::gfx::Path>& paths, kest::gfx::Argb ink,
           kest::gfx::Graphics& graphics) {
  const kest::gfx::SolidBrush brush(ink);
  const kest::gfx::Pen pen(ink, static_cast<float>(w.outlineWidthDots));
  for (const kest::gfx::Path& path : paths) {
    if (w.outline)
      graphics.DrawPath(pen, path);
    else
      graphics.FillPath(brush, path);
  }
}

}  // namespace

void KWordArt::Draw(bool mono, kest::gfx::Graphics& graphics) {
  const std::vector<kest::gfx::Path> paths = PaintedPaths(*this);
  if (!paths.empty()) Paint(*this, paths, InkArgb(mono, color), graphics);
}

kest::gfx::Bitmap KWordArt::CreateBitmap(kest::gfx::Point& offset, const CanvasWindow& window) const {
  const std::vector<kest::gfx::Path> paths = PaintedPaths(*this);
  kest::gfx::Path all;
  // Merged only to measure the covered area; painting still goes path by path, as in Draw.
  for (const kest::gfx::Path& path : paths) all.AddPath(path);
  if (all.IsEmpty()) return {};
  // An outline reaches half its pen, more at mitred corners (limit 10); a pixel more for the smoothing.
  const float stroke = outline ? static_cast<float>(std::max(outlineWidthDots, 1)) * kest::gfx::Pen().MiterLimit() / 2 : 0;
  // A 4-dot outline with miter limit 10 gives 4 * 10 / 2 = 20, so the margin is 21; filled text
  // gets 1.
  return RenderDrawnPicture(
      CoveringPixels(all.GetBounds(), stroke + 1), {xDots, yDots}, window,
      [&](kest::gfx::Graphics& graphics) { Paint(*this, paths, kest::gfx::kOpaqueBlack, graphics); }, offset);
}

void KWordArt::WriteSvg(std::string& out) {
  out.append("<g");
  if (rotation != 0) AppendSvgRotate(out, rotation, xDots, yDots);
  out.append(">");
  // Taken straight from LayOutWordArt, because PaintedPaths would apply the group's rotation a
  // second time.
  for (const kest::gfx::Path& path : LayOutWordArt(*this)) {
    out.append("<path");
    AppendSvgPathData(out, path);
    if (outline) {
      AppendSvgInt(out, "stroke-width", outlineWidthDots);
      AppendSvgColor(out, "stroke", color);
      // SVG fills a path black unless told otherwise, so the unused one of fill and stroke is
      // written too, with -1 in place of a colour.
      AppendSvgColor(out, "fill", -1);
    } else {
      AppendSvgColor(out, "stroke", -1);
      AppendSvgColor(out, "fill", color);
    }
    out.append("/>");
  }
  out.append("</g>");
}

}  // namespace orvane
