// KLabel::CreateBitmap and CreateMonoBitmap: the text alone at the origin of a box-sized black-and-white
// picture.

#include <memory>

#include "label/element/units.h"
#include "label/picture/text_coverage_raster.h"
#include "label/text/k_label.h"
#include "label/text/label_layout.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/opaque_fill.h"

namespace orvane {

namespace {

// The laid-out text of a text element and the part of its picture that is made.
struct TextPicture {
  LabelLayout layout;
  kest::gfx::Rect part;
};

bool LayOutPicture(const KLabel& text, const CanvasWindow& window, TextPicture& out) {
  if (text.displayText.empty()) return false;
  const LabelFace face(text);
  const LayoutBox box{0, 0, static_cast<float>(text.widthDots), static_cast<float>(text.heightDots)};
  out.layout = LayOutLabel(text, face, box, LayoutRules::kDrawing, text.reverse != 0);
  if (out.layout.outcome == LayoutOutcome::kStartsLeftOfBox) return false;

  int32_t pictureWidth = RoundHalfAwayFloat(box.width);
  int32_t pictureHeight = text.heightDots;
  if (text.singleLine == 0 && text.freeText != 0) {
    // Free lines take the room they need, with their top bearing repeated below the box height.
    const kest::gfx::RectF b = out.layout.text.GetBounds();
    pictureWidth = RoundHalfAwayFloat(2 * b.x + b.width);
    pictureHeight = RoundHalfAwayFloat(2 * b.y + box.height);
  }
  if (pictureWidth <= 0 || pictureHeight <= 0) return false;
  out.part = ChooseWindow(window, {0, 0, pictureWidth, pictureHeight});
  return out.part.width > 0 && out.part.height > 0;
}

// The picture's device: the text keeps its coordinates, the device shows it from the part's corner
// (the transform Graphics::TranslateTransform makes of it).
kest::gfx::Matrix PartTransform(const kest::gfx::Rect& part) {
  kest::gfx::Matrix m;
  m.Multiply(kest::gfx::Matrix(1, 0, 0, 1, static_cast<float>(-part.x), static_cast<float>(-part.y)));
  return m;
}

kest::gfx::Bitmap DrawPicture(const KLabel& text, const TextPicture& laid) {
  using kest::gfx::kOpaqueBlack;
  using kest::gfx::kOpaqueWhite;
  const kest::gfx::Rect& part = laid.part;
  kest::gfx::Bitmap picture(part.width, part.height, kest::gfx::PixelFormat::Rgb24);
  if (picture.IsNull()) return {};
  const bool reversed = text.reverse != 0;
  kest::gfx::Graphics graphics(picture);
  graphics.SetTransform(PartTransform(part));
  graphics.Clear(reversed ? kOpaqueBlack : kOpaqueWhite);
  if (laid.layout.outcome != LayoutOutcome::kLaidOut) return picture;
  if (reversed && laid.layout.area == BackgroundArea::kText) {
    graphics.Clear(kOpaqueWhite);
    graphics.FillRectangle(kest::gfx::SolidBrush(kOpaqueBlack), laid.layout.background);
  }
  graphics.FillPath(kest::gfx::SolidBrush(reversed ? kOpaqueWhite : kOpaqueBlack), laid.layout.text);
  return picture;
}

}  // namespace

kest::gfx::Bitmap KLabel::CreateBitmap(const CanvasWindow& window) const {
  TextPicture laid;
  if (!LayOutPicture(*this, window, laid)) return {};
  return DrawPicture(*this, laid);
}

kest::gfx::Bitmap KLabel::CreateMonoBitmap(const CanvasWindow& window) const {
  TextPicture laid;
  if (!LayOutPicture(*this, window, laid)) return {};
  if (reverse != 0) return DrawPicture(*this, laid);
  const kest::gfx::Rect& part = laid.part;
  std::shared_ptr<const kest::gfx::FillCoverage> coverage;
  if (laid.layout.outcome == LayoutOutcome::kLaidOut) {
    // As the picture's Graphics fills it: its own smoothing (none) and the text's fill mode.
    coverage = kest::gfx::OpaqueFillCoverage(laid.layout.text, PartTransform(part), kest::gfx::SmoothingMode::None,
                                             part.width, part.height);
    if (coverage == nullptr) return DrawPicture(*this, laid);
  } else {
    coverage = std::make_shared<const kest::gfx::FillCoverage>();
  }
  kest::gfx::Bitmap mono(part.width, part.height, kest::gfx::PixelFormat::Mono1);
  if (mono.IsNull()) return {};
  mono.Fill(kest::gfx::kOpaqueWhite);
  ThresholdTextCoverage(mono, 0, *coverage, {0, 0, part.width, part.height}, false);
  return mono;
}

}  // namespace orvane
