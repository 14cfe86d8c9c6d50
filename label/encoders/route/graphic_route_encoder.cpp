/*
 * Turns element values in sheet dots into printer commands. Boxes and ellipses are first offered
 * to a native hook; when it declines, and for the other shapes, images and element bitmaps, an
 * emitter fills a graphic framed by ClippedGraphic at the element's anchor, and PlaceGraphic turns
 * the anchor with the page and calls the language's AppendGraphic. The rectangle and point helpers
 * give the languages printed coordinates for their native commands, cut to or checked against the
 * label. Everything collects in the shared output string, which TakeOutput hands out.
 */
#include "label/encoders/route/graphic_route_encoder.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "label/element/dot_math.h"
#include "label/shape/polygon_vertices.h"

namespace orvane {

using kest::gfx::Point;

namespace {

// The difference is taken in 64 bits because it may not fit in 32: from -1 to 2147483647 it is
// 2147483648.
int32_t DotDistance(int32_t a, int32_t b) {
  const int64_t d = int64_t{a} - b;
  return SaturateInt32(d < 0 ? -d : d);
}

}  // namespace

GraphicRouteEncoder::GraphicRouteEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup,
                                         GraphicFamily family)
    : BaseEncoder(paper, copies, printerSetup), family_(family) {}

// The parameter is a copy that TransformPoint turns in place, so the caller's point keeps its
// sheet coordinates.
Point GraphicRouteEncoder::Printed(Point sheetPoint) const {
  TransformPoint(sheetPoint);
  return sheetPoint;
}

// The remainder is also 0 for a negative quarter turn such as -90, while 45 leaves 45 and rules
// out the 1-bit hand-over.
bool GraphicRouteEncoder::OneBitSymbol(int32_t elementRotation) const {
  return family_ != GraphicFamily::Ipl && ElementAngle(elementRotation) % 90 == 0;
}

// Copies the string, so output still holds the label until it is cleared, as
// SBPLEncoder::BeginLabel does.
void GraphicRouteEncoder::TakeOutput(std::string& out) { out = output; }

// Only the anchor is turned; the offset is added afterwards and so counts in printed dots. An
// anchor printed at (100, 50) with offset (-2, -2) gives the origin (98, 48).
void GraphicRouteEncoder::PlaceGraphic(bool drawn, const GraphicOutput& graphic, Point anchor, Point offset) {
  if (!drawn) return;
  const Point at = Printed(anchor);
  AppendGraphic(graphic, Point{AddDots(at.x, offset.x), AddDots(at.y, offset.y)});
}

void GraphicRouteEncoder::LineGraphic(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width,
                                      int32_t dashStyle) {
  Point offset;
  const Point corner{std::min(x1, x2), std::min(y1, y2)};
  // Axis-parallel lines need their own branch: as a polygon their bounds would have no width or no
  // height, and RenderPolygonBitmap returns null for those. Two equal end points count as a
  // vertical rule of length 0.
  if (x1 == x2 || y1 == y2) {
    // A rule has no area between its end points: its canvas is its length by the pen width, centred on it.
    const bool vertical = x1 == x2;
    const int32_t length = vertical ? DotDistance(y1, y2) : DotDistance(x1, x2);
    // The anchor goes back by half the width, rounded down, across the line only: a vertical line
    // at x 100 with width 5 starts at 98 and covers 98 to 102.
    const Point anchor =
        vertical ? Point{AddDots(x1, -(width / 2)), corner.y} : Point{corner.x, AddDots(y1, -(width / 2))};
    GraphicOutput graphic = ClippedGraphic(anchor);
    // A line has no rotation of its own, so the page rotation is passed directly and not through
    // ElementAngle.
    PlaceGraphic(RuleGraphic(family_, length, width, dashStyle, vertical, rotation, &offset, graphic), graphic,
                 anchor, offset);
    return;
  }
  GraphicOutput graphic = ClippedGraphic(corner);
  // The end points are made relative to the corner, since the corner is already the anchor. A line
  // from (10, 40) to (30, 20) has the corner (10, 20) and the points (0, 20) and (20, 0), which
  // keeps its slant.
  const Point points[2] = {{DotDistance(x1, corner.x), DotDistance(y1, corner.y)},
                           {DotDistance(x2, corner.x), DotDistance(y2, corner.y)}};
  PlaceGraphic(PolygonGraphic(family_, DotDistance(x1, x2), DotDistance(y1, y2), float(width), -1, dashStyle, points,
                              2, rotation, &offset, graphic),
               graphic, corner, offset);
}

// A page turn can swap the corners, at 180 degrees for instance, so the edges are sorted again
// afterwards. The 64-bit parameters let callers add strokes and sizes without overflow before the
// values are narrowed here.
GraphicRouteEncoder::LabelRect GraphicRouteEncoder::ToLabel(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const {
  const Point a = Printed({SaturateInt32(x0), SaturateInt32(y0)});
  const Point b = Printed({SaturateInt32(x1), SaturateInt32(y1)});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Right and bottom are exclusive, so they may equal the label's size: on a label 800 dots wide a
// rectangle ending at 800 fits and one ending at 801 does not.
bool GraphicRouteEncoder::OnLabel(const LabelRect& r) const {
  const LabelClip label = ClipAt({});
  return r.left >= 0 && r.top >= 0 && r.right <= label.width && r.bottom <= label.height;
}

// The point becomes a rectangle without width or height, so both overloads share one edge test.
bool GraphicRouteEncoder::OnLabel(Point printed) const {
  return OnLabel(LabelRect{printed.x, printed.y, printed.x, printed.y});
}

bool GraphicRouteEncoder::PrintedRule(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width,
                                      LabelRect& rule) const {
  const bool vertical = x1 == x2;
  // Half the width is rounded as in LineGraphic, so a rule covers the same dots natively or as a
  // graphic: width 5 at 100 gives 98 up to, not including, 103.
  const int64_t start = int64_t{vertical ? x1 : y1} - width / 2;
  const LabelRect r = vertical ? ToLabel(start, std::min(y1, y2), start + width, std::max(y1, y2))
                               : ToLabel(std::min(x1, x2), start, std::max(x1, x2), start + width);
  const LabelClip label = ClipAt({});
  // For a rule wholly off the label the cut edges cross: 810 to 815 on an 800-dot label becomes
  // 810 to 800, a width of -10, and the result is false. The rectangle is written even then, so
  // callers must test the result first.
  rule = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, label.width), std::min(r.bottom, label.height)};
  return rule.Width() > 0 && rule.Height() > 0;
}

// A quarter turn of the page swaps the directions: a vertical sheet line gives true at 0 and 180,
// and a horizontal one at the other rotations.
bool GraphicRouteEncoder::RunsDown(int32_t x1, int32_t x2) const {
  return (x1 == x2) == (rotation == 0 || rotation == 180);
}

// Both points are written even when the result is false, and they keep the order of the line's
// ends.
bool GraphicRouteEncoder::PrintedEnds(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Point& a, Point& b) const {
  a = Printed({x1, y1});
  b = Printed({x2, y2});
  return OnLabel(a) && OnLabel(b);
}

bool GraphicRouteEncoder::PlainOutline(const ShapeValues& s, LabelRect& outline) const {
  if (s.dashStyle != 0 || s.fill >= 0 || s.rotation != 0) return false;
  // The stroke lies half outside the box on each side. With anchor x 100, width 200 and stroke 4
  // the outline runs from 98 to 302, so it is 204 dots wide.
  const int64_t left = int64_t{s.anchor.x} - s.strokeWidth / 2, top = int64_t{s.anchor.y} - s.strokeWidth / 2;
  outline = ToLabel(left, top, left + s.width + s.strokeWidth, top + s.height + s.strokeWidth);
  return OnLabel(outline);
}

// These defaults decline every element, so a language overrides just the hooks it has commands for
// and the rest prints as graphics.
bool GraphicRouteEncoder::WriteNativeBox(const ShapeValues&) { return false; }
bool GraphicRouteEncoder::WriteNativeEllipse(const ShapeValues&) { return false; }
bool GraphicRouteEncoder::WriteText(const TextValues&) { return false; }
bool GraphicRouteEncoder::WriteBarcode(const BarcodeValues&) { return false; }
bool GraphicRouteEncoder::WriteBarcode2D(const Barcode2DValues&) { return false; }

// The shape canvases start half a stroke above and left of the element's box: the offset puts the
// stroke on the box's edges, where the native outlines lie.
void GraphicRouteEncoder::EncodeBoxValues(const ShapeValues& box) {
  if (WriteNativeBox(box)) return;
  GraphicOutput graphic = ClippedGraphic(box.anchor);
  Point offset{-(box.strokeWidth / 2), -(box.strokeWidth / 2)};
  PlaceGraphic(BoxGraphic(family_, box.width, box.height, box.cornerRadius, float(box.strokeWidth), box.dashStyle,
                          box.fill, ElementAngle(box.rotation), &offset, graphic),
               graphic, box.anchor, offset);
}

void GraphicRouteEncoder::EncodeEllipseValues(const ShapeValues& ellipse) {
  // SBPLEncoder does not override this hook, so even its plain ellipses go on as graphics.
  if (WriteNativeEllipse(ellipse)) return;
  GraphicOutput graphic = ClippedGraphic(ellipse.anchor);
  Point offset{-(ellipse.strokeWidth / 2), -(ellipse.strokeWidth / 2)};
  PlaceGraphic(EllipseGraphic(family_, ellipse.width, ellipse.height, float(ellipse.strokeWidth), ellipse.dashStyle,
                              ellipse.fill, ElementAngle(ellipse.rotation), &offset, graphic),
               graphic, ellipse.anchor, offset);
}

void GraphicRouteEncoder::EncodeClosedPolygon(const ShapeValues& shape, const int32_t* xy, int count) {
  // The figure is open: its first vertex is repeated to close it.
  std::vector<Point> points;
  // The index wraps at count: for three vertices i runs from 0 to 3 and picks 0, 1, 2, 0. The
  // count must be at least 1, because it is the divisor, and xy must hold two values per vertex.
  for (int i = 0; i <= count; ++i) points.push_back({xy[2 * (i % count)], xy[2 * (i % count) + 1]});
  GraphicOutput graphic = ClippedGraphic(shape.anchor);
  Point offset;
  PlaceGraphic(PolygonGraphic(family_, shape.width, shape.height, float(shape.strokeWidth), shape.fill,
                              shape.dashStyle, points.data(), int(points.size()), ElementAngle(shape.rotation),
                              &offset, graphic),
               graphic, shape.anchor, offset);
}

void GraphicRouteEncoder::EncodeDiamondValues(const ShapeValues& d) {
  // The vertices start at 0, 0 because the anchor is applied later, when the graphic is placed.
  const auto xy = DiamondVertices(0, 0, d.width, d.height, HalfRounded);
  EncodeClosedPolygon(d, xy.data(), 4);
}

void GraphicRouteEncoder::EncodeTriangleValues(const ShapeValues& t) {
  // Kinds 2 and 3 get the same vertices here; any other value takes the second form.
  const bool right = t.triangleKind == 2 || t.triangleKind == 3;
  const auto xy = TriangleVertices(0, 0, t.width, t.height, right, HalfRounded);
  EncodeClosedPolygon(t, xy.data(), 3);
}

void GraphicRouteEncoder::EncodeImageValues(const ImageValues& image) {
  GraphicOutput graphic = ClippedGraphic(image.anchor);
  Point offset;
  PlaceGraphic(ImageGraphic(family_, image.bytes, image.length, image.width, image.height,
                            ElementAngle(image.rotation), &offset, graphic),
               graphic, image.anchor, offset);
}

void GraphicRouteEncoder::EncodeElementBitmap(ElementBitmap element) {
  GraphicOutput graphic = ClippedGraphic(element.anchor);
  Point offset = element.position;
  // The bitmap is moved out of the element, so it must not be read after this call; the anchor and
  // rotation stay valid.
  PlaceGraphic(BitmapGraphic(family_, std::move(element.bitmap), ElementAngle(element.rotation), &offset, graphic),
               graphic, element.anchor, offset);
}

}  // namespace orvane
