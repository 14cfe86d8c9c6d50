// KLabel::CreateBitmap: the text alone at the origin of a box-sized black-and-white picture.

#include "label/element/units.h"
#include "label/text/k_label.h"
#include "label/text/label_layout.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"

namespace orvane {

kest::gfx::Bitmap KLabel::CreateBitmap(const CanvasWindow& window) const {
  using kest::gfx::kOpaqueBlack;
  using kest::gfx::kOpaqueWhite;
  if (displayText.empty()) return {};
  const LabelFace face(*this);
  const LayoutBox box{0, 0, static_cast<float>(widthDots), static_cast<float>(heightDots)};
  const LabelLayout layout = LayOutLabel(*this, face, box, LayoutRules::kDrawing, reverse != 0);
  if (layout.outcome == LayoutOutcome::kStartsLeftOfBox) return {};

  int32_t pictureWidth = RoundHalfAwayFloat(box.width);
  int32_t pictureHeight = heightDots;
  if (singleLine == 0 && freeText != 0) {
    // Free lines take the room they need, with their top bearing repeated below the box height.
    const kest::gfx::RectF b = layout.text.GetBounds();
    pictureWidth = RoundHalfAwayFloat(2 * b.x + b.width);
    pictureHeight = RoundHalfAwayFloat(2 * b.y + box.height);
  }
  if (pictureWidth <= 0 || pictureHeight <= 0) return {};
  const kest::gfx::Rect part = ChooseWindow(window, {0, 0, pictureWidth, pictureHeight});
  kest::gfx::Bitmap picture(part.width, part.height, kest::gfx::PixelFormat::Rgb24);
  if (picture.IsNull()) return {};

  const bool reversed = reverse != 0;
  kest::gfx::Graphics graphics(picture);
  graphics.TranslateTransform(static_cast<float>(-part.x), static_cast<float>(-part.y));
  graphics.Clear(reversed ? kOpaqueBlack : kOpaqueWhite);
  if (layout.outcome != LayoutOutcome::kLaidOut) return picture;
  if (reversed && layout.area == BackgroundArea::kText) {
    graphics.Clear(kOpaqueWhite);
    graphics.FillRectangle(kest::gfx::SolidBrush(kOpaqueBlack), layout.background);
  }
  graphics.FillPath(kest::gfx::SolidBrush(reversed ? kOpaqueWhite : kOpaqueBlack), layout.text);
  return picture;
}

}  // namespace orvane
