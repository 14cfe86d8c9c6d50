/*
 * Works out how much of an element's canvas lands on the label before rendering, and trims the
 * rendered picture afterwards. VisibleCanvas maps the label back into canvas pixels and returns a
 * window slightly larger than needed; TurnedTopLeft gives the corner of the turned canvas, from
 * which CropToLabel cuts exactly in label dots. With an inactive clip, canvas and picture stay
 * whole.
 */
#include "label/encoders/graphics/graphic_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "label/call/print_call.h"
#include "label/element/dot_math.h"
#include "label/encoders/render/mono_bitmap_ops.h"
#include "label/picture/picture_bytes.h"
#include "platform/gfx/bitmap_ops.h"
#include "platform/gfx/matrix.h"

namespace orvane {

using kest::gfx::Bitmap;
using kest::gfx::Point;
using kest::gfx::PointF;
using kest::gfx::Rect;

namespace {

struct Box {
  double left, top, right, bottom;
};

// Bounds of the rectangle (x, y, w, h) mapped by m.
Box MappedBounds(const kest::gfx::Matrix& m, double x, double y, double w, double h) {
  const PointF corners[4] = {{float(x), float(y)}, {float(x + w), float(y)}, {float(x + w), float(y + h)},
                             {float(x), float(y + h)}};
  Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const PointF& c : corners) {
    const PointF p = m.Map(c);
    box.left = std::min<double>(box.left, p.x);
    box.top = std::min<double>(box.top, p.y);
    box.right = std::max<double>(box.right, p.x);
    box.bottom = std::max<double>(box.bottom, p.y);
  }
  return box;
}

// Clamped before the cast, since converting a double beyond the integer's range is undefined.
int ClampToInt(double v) { return SaturateInt32(static_cast<int64_t>(std::clamp(v, -2147483648.0, 2147483647.0))); }

}  // namespace

Point TurnedTopLeft(Point position, int w, int h, int angle) {
  if (angle % 360 == 0) return position;
  kest::gfx::Matrix m;
  m.Rotate(static_cast<float>(angle));
  // For position (10, 20), a 100 x 50 canvas and 180 degrees, the corners span -110 to -10 and -70
  // to -20, so the result is (-110, -70).
  const Box box = MappedBounds(m, position.x, position.y, w, h);
  return {ClampToInt(std::round(box.left)), ClampToInt(std::round(box.top))};
}

namespace {

// The part of the canvas inside a label of width x height.
Rect VisiblePart(Point anchor, int width, int height, Point position, int w, int h, int angle) {
  // The label seen from the canvas: moved to the anchor, turned back, moved to the canvas corner.
  kest::gfx::Matrix back;
  // The calls stand in reverse: the last acts first on a label point. Unturned, with anchor 30,
  // position -10, label width 100 and canvas width 200, the label covers canvas columns -20 to 80;
  // slack and clamping make that 0 to 81.
  back.Translate(static_cast<float>(-position.x), static_cast<float>(-position.y));
  back.Rotate(static_cast<float>(-angle));
  back.Translate(static_cast<float>(-anchor.x), static_cast<float>(-anchor.y));
  const Box seen = MappedBounds(back, 0, 0, width, height);
  constexpr double kSlack = 1;
  const double left = std::max(0.0, std::floor(seen.left) - kSlack);
  const double top = std::max(0.0, std::floor(seen.top) - kSlack);
  const double right = std::min(double(w), std::ceil(seen.right) + kSlack);
  const double bottom = std::min(double(h), std::ceil(seen.bottom) + kSlack);
  if (right <= left || bottom <= top) return {};
  return {int(left), int(top), int(right - left), int(bottom - top)};
}

}  // namespace

Rect VisibleCanvas(const LabelClip& clip, Point position, int w, int h, int angle) {
  if (w <= 0 || h <= 0) return {};
  if (!clip.Active()) return {0, 0, w, h};
  const Rect part = VisiblePart(clip.anchor, clip.width, clip.height, position, w, h, angle);
  if (part.width > 0 || (clip.beyondWidth == 0 && clip.beyondHeight == 0)) return part;
  // Repeats the test with the full label size, only to report an element that lies beyond the
  // commands' reach; the result is empty either way. The larger size is taken because a side
  // within reach has 0 here.
  const Rect beyond = VisiblePart(clip.anchor, std::max(clip.width, clip.beyondWidth),
                                  std::max(clip.height, clip.beyondHeight), position, w, h, angle);
  if (beyond.width > 0) ReportDrop(DropKind::kElementLeftOut, DropReason::kOutsideCommandRange);
  return {};
}

Bitmap CropToLabel(Bitmap picture, const LabelClip& clip, Point& at) {
  if (picture.IsNull()) return {};
  if (!clip.Active()) return picture;
  // 64-bit sums keep a corner near the int limit from overflowing. A 100-dot picture at -20 on a
  // 60-dot label keeps 0 to 60, so the part starts at picture column 20.
  const int64_t left = std::max<int64_t>(at.x, 0);
  const int64_t top = std::max<int64_t>(at.y, 0);
  const int64_t right = std::min<int64_t>(int64_t{at.x} + picture.Width(), clip.width);
  const int64_t bottom = std::min<int64_t>(int64_t{at.y} + picture.Height(), clip.height);
  if (right <= left || bottom <= top) return {};
  const Point kept{int(left), int(top)};
  if (kept == at && right - left == picture.Width() && bottom - top == picture.Height()) return picture;
  const Rect part{int(left - at.x), int(top - at.y), int(right - left), int(bottom - top)};
  if (picture.Format() == kest::gfx::PixelFormat::Mono1) {
    // 1-bit pictures are cut in 1 bit.
    Bitmap cut = CutMono(picture, part);
    if (!cut.IsNull()) at = kept;
    return cut;
  }
  const Bitmap flat = picture.Format() == kest::gfx::PixelFormat::Rgb24 ? std::move(picture) : DrawOnWhite(picture);
  if (flat.IsNull()) return {};
  Bitmap cut(part.width, part.height, kest::gfx::PixelFormat::Rgb24);
  if (cut.IsNull()) return {};
  // The offsets are 0 or negative: -20 puts picture column 20 into column 0 of the cut. at must
  // still hold the old corner here.
  if (!kest::gfx::CopyInto(cut, flat, int(at.x - left), int(at.y - top))) return {};
  at = kept;
  return cut;
}

}  // namespace orvane
