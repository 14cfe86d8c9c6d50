/*
 * Draws a picture stretched over its box and resizes that box by its handles, keeping the
 * picture's proportions if asked. Draw only reads the bitmap pointer, which lets the data binding
 * put a decoded picture in its place for one draw and then restore it.
 */
#include "designview/image/d_image.h"

#include <algorithm>

#include "designview/element/d_kinds.h"
#include "designview/element/rotated_frame.h"
#include "designview/element/source_marker.h"
#include "label/element/dot_math.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"

namespace orvane {

DImage::DImage(DPaper* paper) : DElement(d_kind::kImage, paper) {}

bool DImage::HasDataSource() const { return !dataSource.empty(); }

// Unlike the grids, this leaves the output untouched when there is no data source.
bool DImage::GetDataSource(std::u16string& out) const {
  if (dataSource.empty()) return false;
  out = dataSource;
  return true;
}

std::u16string DImage::GetDefaultName() const { return u"图片"; }

void DImage::GetBounds(DRect& out) const {
  out = BoxBounds(x, y, width, height);
}

void DImage::SetBounds(const DRect& b) {
  x = b.left;
  y = b.top;
  width = b.Width();
  height = b.Height();
}

void DImage::DragHandle(const HandleHit& hit, const DragMove& move, bool constrain) {
  // Without a picture there are no proportions to keep, and codes outside 0 to 7 are not resize
  // handles; the base class takes both.
  if (!keepRatio || bitmap == nullptr || bitmap->IsNull() || hit.code < 0 || hit.code > 7) {
    DElement::DragHandle(hit, move, constrain);
    return;
  }
  const int32_t pictureWidth = std::max(bitmap->Width(), 1), pictureHeight = std::max(bitmap->Height(), 1);
  // The mouse offset is turned back by the element's angle, so that it runs along the box's own
  // edges.
  const DPoint d = TurnAbout(DPoint{move.totalX, move.totalY}, DPoint{}, -angle);
  const DRect moved = MoveHandleEdges(hit.bounds, hit.code, d.x, d.y);
  int32_t w = moved.Width(), h = moved.Height();
  if (IsCornerHandle(hit.code)) {
    // The larger factor wins, so the box covers the dragged size: a 200 by 100 picture dragged to
    // 300 by 100 becomes 300 by 150.
    const double f = std::max(double(h) / pictureHeight, double(w) / pictureWidth);
    w = std::max(1, RoundHalfAwayToInt(f * pictureWidth));
    h = std::max(1, RoundHalfAwayToInt(f * pictureHeight));
  } else if (hit.code == handle_code::kTop || hit.code == handle_code::kBottom) {
    // The dragged side leads and the other follows: with a ratio of 20000, a height of 50 gives a
    // width of 100.
    w = std::max(1, ratio > 0 ? MulDiv(h, ratio, 10000) : MulDiv(h, pictureWidth, pictureHeight));
  } else {
    h = std::max(1, ratio > 0 ? MulDiv(w, 10000, ratio) : MulDiv(w, pictureHeight, pictureWidth));
  }
  SetBounds(CompensateRotation(hit.bounds, AnchoredBox(hit.bounds, hit.code, w, h)));
}

void DImage::Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
                  const kest::gfx::Bitmap* marker) {
  if (!IsUsableZoom(zoom)) return;
  const kest::gfx::Rect box{Zoomed(x, zoom), Zoomed(y, zoom), Zoomed(width, zoom), Zoomed(height, zoom)};
  // Created before all drawing, so that picture, marker and selection frame turn together about
  // the top-left corner.
  RotatedFrame frame(graphics, angle, box.x, box.y);
  if (bitmap != nullptr && !bitmap->IsNull())
    graphics.DrawImage(*bitmap, kest::gfx::RectF{float(box.x), float(box.y), float(box.width), float(box.height)});
  if (showSourceMarker && HasDataSource()) DrawSourceMarker(graphics, marker, box);
  DrawSelectionIfAsked(graphics, box, selected, hot);
}

}  // namespace orvane
