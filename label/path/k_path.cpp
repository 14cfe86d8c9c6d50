/*
 * Reads a free-form figure and its box from stored bytes, then stretches the figure into the box
 * for drawing, for a bitmap or for SVG. Draw and CreateBitmap share DrawnFigure, which applies
 * scale, position and rotation to the points, so both show the same shape. WriteSvg maps the
 * points itself, because it has to drop non-finite ones and leaves the rotation to an SVG
 * attribute. These outputs work from the dot fields.
 */
#include "label/path/k_path.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "label/element/color.h"
#include "label/element/dot_math.h"
#include "label/element/drawn_picture.h"
#include "label/element/fixed_record.h"
#include "label/element/svg_attributes.h"
#include "label/element/units.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path.h"

namespace orvane {

namespace {

// kBox is the first of four 32-bit values, x, y, width and height, at 4, 8, 12 and 16.
constexpr size_t kBox = 4, kRotation = 20, kFillColor = 24, kOutlineColor = 28;

// The bits are copied, not converted: 0x3F800000 becomes 1.0, where a cast would give the
// integer's value as a float.
float ReadFloat32Le(const uint8_t* p) {
  const uint32_t bits = static_cast<uint32_t>(ReadInt32Le(p));
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A coordinate truncated towards zero as an integer, kept inside int32.
int64_t Truncated(float v) {
  // Clamped as a double because the int32 maximum has no exact float. NaN would pass through the
  // clamp, so callers filter it out first.
  const double clamped = std::clamp<double>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  return static_cast<int64_t>(clamped);
}

}  // namespace

// The base class needs byte 0 before the body runs, so a temporary record is built for it ahead of
// the local one.
KPath::KPath(int32_t dpi, const uint8_t* head, size_t size, const uint8_t* pointBytes, size_t pointCount)
    : KElement(kKindPath, FixedRecord<kHeadSize>(head, size).Byte(0)) {
  const FixedRecord<kHeadSize> record(head, size);
  x = ToDesignUnits(record.Int32(kBox));
  y = ToDesignUnits(record.Int32(kBox + 4));
  width = ToDesignUnits(record.Int32(kBox + 8));
  height = ToDesignUnits(record.Int32(kBox + 12));
  xDots = ToDots(record.Int32(kBox), dpi);
  yDots = ToDots(record.Int32(kBox + 4), dpi);
  widthDots = ToDots(record.Int32(kBox + 8), dpi);
  heightDots = ToDots(record.Int32(kBox + 12), dpi);
  // Brought into 0..359, so -90 becomes 270 and the later tests against 0 see a full turn as no
  // rotation.
  rotation = NormalizeRotationPositive(record.Int32(kRotation));
  fillColor = record.Int32(kFillColor);
  outlineColor = record.Int32(kOutlineColor);
  // Without point bytes the list stays empty whatever pointCount says, and the element draws and
  // writes nothing.
  if (pointBytes == nullptr) return;
  points.resize(pointCount);
  for (size_t i = 0; i < pointCount; ++i) {
    const uint8_t* p = pointBytes + i * kPointBytes;
    // Byte 0 is the type, bytes 1 to 3 are skipped, and x and y are floats at 4 and 8.
    points[i] = KPathPoint{p[0], ReadFloat32Le(p + 4), ReadFloat32Le(p + 8)};
  }
}

void KPath::GetDotBounds(KRect& out) const { out = BoxRect(xDots, yDots, widthDots, heightDots); }

void KPath::GetBounds(KRect& out) const { out = BoxRect(x, y, width, height); }

// Moves the dot position only; x and y in design units, and with them GetBounds, keep their
// values.
void KPath::Offset(int32_t dx, int32_t dy) {
  xDots = AddDots(xDots, dx);
  yDots = AddDots(yDots, dy);
}

kest::gfx::Path KPath::Figure() const {
  std::vector<kest::gfx::PointF> xy;
  std::vector<uint8_t> types;
  xy.reserve(points.size());
  types.reserve(points.size());
  for (const KPathPoint& p : points) {
    xy.push_back({p.x, p.y});
    types.push_back(p.type);
  }
  // With the alternate rule an area enclosed twice stays empty, which is how an inner outline
  // makes a hole.
  return kest::gfx::Path(xy, types, kest::gfx::FillMode::Alternate);
}

kest::gfx::Path KPath::DrawnFigure() const {
  kest::gfx::Path figure = Figure();
  const kest::gfx::Rect bounds = figure.GetIntBounds();
  // Returns early because both extents are divisors below.
  if (bounds.width <= 0 || bounds.height <= 0) return kest::gfx::Path(kest::gfx::FillMode::Alternate);
  kest::gfx::Matrix m;
  // Integer bounds of 50 x 20 in a box of 200 x 100 dots give factors 4 and 5, so the point (10,
  // 10) goes to (40, 50) from the box's corner.
  m.Scale(static_cast<float>(double(widthDots) / bounds.width), static_cast<float>(double(heightDots) / bounds.height));
  // Append makes each step act after the ones before it. Otherwise the offset would be scaled too,
  // and the rotation centre, given in dots, would not be the box's centre.
  m.Translate(static_cast<float>(xDots), static_cast<float>(yDots), kest::gfx::MatrixOrder::Append);
  if (rotation != 0)
    m.RotateAt(static_cast<float>(rotation),
               kest::gfx::PointF{static_cast<float>(xDots + widthDots * 0.5), static_cast<float>(yDots + heightDots * 0.5)},
               kest::gfx::MatrixOrder::Append);
  figure.Transform(m);
  return figure;
}

void KPath::Draw(bool mono, kest::gfx::Graphics& graphics) {
  if (points.empty() || !Filled()) return;
  const kest::gfx::Path figure = DrawnFigure();
  if (figure.IsEmpty()) return;
  graphics.FillPath(kest::gfx::SolidBrush(mono ? kest::gfx::kOpaqueBlack : ColorToArgb(fillColor)), figure);
}

kest::gfx::Bitmap KPath::CreateBitmap(kest::gfx::Point& offset, const CanvasWindow& window) const {
  if (points.empty() || !Filled()) return {};
  const kest::gfx::Path figure = DrawnFigure();
  if (figure.IsEmpty()) return {};
  // A pixel of room for the smoothed edges.
  return RenderDrawnPicture(
      CoveringPixels(figure.GetBounds(), 1), {xDots, yDots}, window,
      [&](kest::gfx::Graphics& graphics) { graphics.FillPath(kest::gfx::SolidBrush(kest::gfx::kOpaqueBlack), figure); },
      offset);
}

void KPath::WriteSvg(std::string& out) {
  const auto finite = [](const KPathPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
  bool any = false;
  int64_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const KPathPoint& p : points) {
    if (!finite(p)) continue;
    const int64_t px = Truncated(p.x), py = Truncated(p.y);
    // The first finite point sets all four limits; starting from the zeros would stretch the range
    // to the origin.
    minX = any ? std::min(minX, px) : px;
    maxX = any ? std::max(maxX, px) : px;
    minY = any ? std::min(minY, py) : py;
    maxY = any ? std::max(maxY, py) : py;
    any = true;
  }
  if (!any || maxX <= minX || maxY <= minY) return;
  // x values from 0.9 to 50.7 truncate to 0 and 50, so a box 200 dots wide gives factor 4.
  const double sx = double(widthDots) / double(maxX - minX);
  const double sy = double(heightDots) / double(maxY - minY);
  std::vector<kest::gfx::PointF> mapped;
  std::vector<uint8_t> types;
  mapped.reserve(points.size());
  types.reserve(points.size());
  // A point left out hands its figure start to the next point kept, and its close mark to the last.
  bool startNext = false;
  for (const KPathPoint& p : points) {
    const kest::gfx::PointF at{static_cast<float>(p.x * sx + xDots), static_cast<float>(p.y * sy + yDots)};
    const bool start = (p.type & kest::gfx::point_type::kTypeMask) == kest::gfx::point_type::kStart;
    // The mapped position is tested as well, since scaling can take a finite coordinate out of
    // float range.
    if (!finite(p) || !std::isfinite(at.x) || !std::isfinite(at.y)) {
      // Stays set over several dropped points in a row until one is kept.
      startNext = startNext || start;
      if ((p.type & kest::gfx::point_type::kClose) != 0 && !types.empty()) types.back() |= kest::gfx::point_type::kClose;
      continue;
    }
    mapped.push_back(at);
    // Clearing the type bits makes the point a start and keeps its close mark: 0x81 becomes 0x80.
    types.push_back(startNext ? static_cast<uint8_t>(p.type & ~kest::gfx::point_type::kTypeMask) : p.type);
    startNext = false;
  }
  if (mapped.empty()) return;
  out.append("<path");
  AppendSvgPathData(out, static_cast<int>(mapped.size()), mapped.data(), types.data());
  AppendSvgColor(out, "stroke", outlineColor);
  AppendSvgColor(out, "fill", fillColor);
  // The points above are unrotated, so the turn about the box's centre is written as an attribute.
  if (rotation != 0)
    AppendSvgRotateAbout(out, rotation, static_cast<float>(xDots + widthDots * 0.5),
                         static_cast<float>(yDots + heightDots * 0.5));
  out.append("/>");
}

}  // namespace orvane
