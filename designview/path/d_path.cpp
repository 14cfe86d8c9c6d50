/*
 * Fills a borrowed figure stretched to its box, then draws the selection frame. SetPath supplies
 * the figure and the box size together; Draw works out the scale afresh each time, so resizing
 * through SetBounds never alters the figure's points.
 */
#include "designview/path/d_path.h"

#include "designview/element/d_kinds.h"
#include "designview/element/rotated_frame.h"
#include "label/element/color.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/path.h"

namespace orvane {

DPath::DPath(DPaper* paper) : DElement(d_kind::kPath, paper) {}

std::u16string DPath::GetDefaultName() const { return u"图标"; }

void DPath::GetBounds(DRect& out) const { out = BoxBounds(x, y, width, height); }

void DPath::SetBounds(const DRect& b) {
  x = b.left;
  y = b.top;
  width = b.Width();
  height = b.Height();
}

// Only the pointer is kept, so the figure must outlive its use here.
void DPath::SetPath(const kest::gfx::Path* path, int32_t w, int32_t h) {
  figure = path;
  width = w;
  height = h;
}

void DPath::Draw(kest::gfx::Graphics& graphics, bool, bool selected, bool hot, float zoom, const kest::gfx::Bitmap*) {
  if (!IsUsableZoom(zoom)) return;
  const kest::gfx::Rect box{Zoomed(x, zoom), Zoomed(y, zoom), Zoomed(width, zoom), Zoomed(height, zoom)};
  RotatedFrame rotation(graphics, angle, box.x + box.width * 0.5f, box.y + box.height * 0.5f);
  if (figure != nullptr && !figure->IsEmpty() && fillColor >= 0 && box.width > 0 && box.height > 0) {
    const kest::gfx::Rect b = figure->GetIntBounds();
    // Both extents are divisors below; a figure that is a plain horizontal or vertical line may
    // have none.
    if (b.width > 0 && b.height > 0) {
      // The selection frame is in pixels, so the figure's scaling has to be undone before it is
      // drawn.
      const kest::gfx::GraphicsState state = graphics.Save();
      graphics.TranslateTransform(float(box.x), float(box.y));
      // A box 100 pixels wide over a figure 25 wide scales by 4 across; height has its own factor,
      // so proportions may change.
      graphics.ScaleTransform(float(double(box.width) / b.width), float(double(box.height) / b.height));
      graphics.FillPath(kest::gfx::SolidBrush(ColorToArgb(fillColor)), *figure);
      graphics.Restore(state);
    }
  }
  DrawSelectionIfAsked(graphics, box, selected, hot);
}

}  // namespace orvane
