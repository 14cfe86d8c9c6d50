/*
 * Scrolls a content rectangle behind a view and draws the bars for it. Layout decides which bars
 * are needed, shrinks the view and places arrows, tracks and thumbs. After that, position flows
 * two ways: arrows and thumb drags move the thumb and derive the content offset from it, while the
 * wheel and the ScrollTo methods set the offset and derive the thumb. Rectangles are kept in the
 * panel's own coordinates and are shifted by Origin() for hit tests and painting.
 */
#include "ui/panel/ui_panel.h"

#include <algorithm>

#include "common/image/image_helpers.h"
#include "platform/gfx/bitmap.h"
#include "platform/window/memory_context.h"
#include "ui/control/resource_painting.h"
#include "ui/control/ui_base_manager.h"

namespace orvane {
namespace {

// Bitmap resources of the bars.
constexpr int kLeftArrowImage = 12500, kLeftArrowHot = 12514, kLeftArrowDisabled = 12501;
constexpr int kRightArrowImage = 12503, kRightArrowHot = 12515, kRightArrowDisabled = 12502;
constexpr int kUpArrowImage = 12508, kUpArrowHot = 12516, kUpArrowDisabled = 12506;
constexpr int kDownArrowImage = 12509, kDownArrowHot = 12517, kDownArrowDisabled = 12507;
constexpr int kHTrackImage = 12505, kVTrackImage = 12511, kThumbImage = 12504;
constexpr RectL kThumbCentre{4, 4, 8, 8};

// Length and start of a thumb along a track (the same rule for both axes).
void PlaceThumb(int trackStart, int trackLength, int viewLength, int contentLength, int contentStart, int& start,
                int& length) {
  // The content must be longer than the view, or the division below fails; the callers check this
  // first. A view of 200 over content of 800 with a track of 160 gives a thumb of 40, unless
  // kMinThumb is larger. At a content start of -300 that thumb lies 120 * 300 / 600 = 60 along the
  // track. The outer min keeps the thumb within a short track.
  length = std::min(std::max(viewLength * trackLength / contentLength, UIPanel::kMinThumb), trackLength);
  start = trackStart + (trackLength - length) * (-contentStart) / (contentLength - viewLength);
}

// The content offset along one axis for a thumb position; unchanged when the thumb fills its track.
bool OffsetForThumb(int viewStart, int contentLength, int viewLength, int thumbStart, int trackStart,
                    int trackLength, int thumbLength, int& contentStart) {
  // A thumb that fills its track has no travel, and the division below would be by zero.
  if (trackLength == thumbLength) return false;
  // The inverse of PlaceThumb: a thumb 60 along a free travel of 120, with 600 of content hidden,
  // gives -300. Multiplying first keeps the precision that an early integer division would lose.
  contentStart = viewStart - (contentLength - viewLength) * (thumbStart - trackStart) / (trackLength - thumbLength);
  return true;
}

void PaintImage(DeviceContext& dc, const RectL& rect, int id) { PaintResourceBitmap(dc, rect, {}, id); }

}  // namespace

// Virtual calls do not reach a derived class during construction, so an overridden
// UpdateContentSize first takes effect at a later Layout.
UIPanel::UIPanel(UIBaseManager* manager) : UIControl(manager) { UIPanel::Layout(); }

bool UIPanel::VerticalBarNeeded() const {
  return alwaysVertical || (autoVertical && content.Height() > view.Height());
}

bool UIPanel::HorizontalBarNeeded() const {
  return alwaysHorizontal || (autoHorizontal && content.Width() > view.Width());
}

void UIPanel::Layout() {
  // The content is measured against the whole control, before any bar takes its share.
  view = {0, 0, width, height};
  UpdateContentSize();
  const bool verticalFirst = VerticalBarNeeded();
  if (verticalFirst) view.right -= kBarThickness;
  // This test sees the view already narrowed by a vertical bar, so content slightly narrower than
  // the control can still need a horizontal one.
  if (HorizontalBarNeeded()) view.bottom -= kBarThickness;
  // The horizontal bar's height can make the vertical bar needed after all: it takes its width too.
  if (!verticalFirst && VerticalBarNeeded()) view.right -= kBarThickness;
  // The need is asked again because the view may have shrunk since the first test.
  LayOutVerticalBar(VerticalBarNeeded());
  LayOutHorizontalBar(HorizontalBarNeeded());
  Invalidate();
  UIControl::Layout();
}

void UIPanel::LayOutVerticalBar(bool needed) {
  const int contentHeight = content.Height();
  if (!needed) {
    // The height is kept by moving the bottom before the top is cleared: -50 to 150 becomes 0 to
    // 200.
    content.bottom -= content.top;
    content.top = 0;
    upArrow = downArrow = vTrack = vThumb = RectL{};
    return;
  }
  upArrow = {view.right, 0, width, kArrowLength};
  // The bar ends at the view's bottom, not the control's, which leaves the corner between two bars
  // to neither.
  downArrow = {view.right, view.bottom - kArrowLength, width, view.bottom};
  vTrack = {view.right, kArrowLength, width, view.bottom - kArrowLength};
  if (contentHeight > 0 && contentHeight > view.Height()) {
    // A view that has grown may show space below the content. Content from -300 to 200 in a view
    // now 250 high moves down 50, to -250 and 250.
    if (content.bottom < view.bottom) content = OffsetRect(content, 0, view.bottom - content.bottom);
    if (content.top > view.top) content = OffsetRect(content, 0, view.top - content.top);
    int top = 0, length = 0;
    PlaceThumb(vTrack.top, vTrack.Height(), view.Height(), contentHeight, content.top, top, length);
    vThumb = {view.right, top, width, top + length};
  } else {
    content.bottom = contentHeight;
    content.top = 0;
    // The bar is shown though there is nothing to scroll. An empty thumb is how the arrows and the
    // wheel recognise this.
    vThumb = {};
  }
}

void UIPanel::LayOutHorizontalBar(bool needed) {
  const int contentWidth = content.Width();
  if (!needed) {
    content.right -= content.left;
    content.left = 0;
    leftArrow = rightArrow = hTrack = hThumb = RectL{};
    return;
  }
  leftArrow = {0, view.bottom, kArrowLength, height};
  rightArrow = {view.right - kArrowLength, view.bottom, view.right, height};
  hTrack = {kArrowLength, view.bottom, view.right - kArrowLength, height};
  if (contentWidth > 0 && contentWidth > view.Width()) {
    if (content.right < view.right) content = OffsetRect(content, view.right - content.right, 0);
    if (content.left > view.left) content = OffsetRect(content, view.left - content.left, 0);
    int left = 0, length = 0;
    PlaceThumb(hTrack.left, hTrack.Width(), view.Width(), contentWidth, content.left, left, length);
    hThumb = {left, view.bottom, left + length, height};
  } else {
    content.right = contentWidth;
    content.left = 0;
    hThumb = {};
  }
}

// Here the thumb leads and the offset follows. The thumb is not placed again afterwards, so
// rounding cannot shift it under the pointer during a drag.
void UIPanel::ThumbToOffsetY() {
  const int contentHeight = content.Height();
  int top = content.top;
  if (!OffsetForThumb(view.top, contentHeight, view.Height(), vThumb.top, vTrack.top, vTrack.Height(),
                      vThumb.Height(), top)) {
    return;
  }
  content.top = top;
  content.bottom = top + contentHeight;
  Invalidate();
}

void UIPanel::ThumbToOffsetX() {
  const int contentWidth = content.Width();
  int left = content.left;
  if (!OffsetForThumb(view.left, contentWidth, view.Width(), hThumb.left, hTrack.left, hTrack.Width(),
                      hThumb.Width(), left)) {
    return;
  }
  content.left = left;
  content.right = left + contentWidth;
  Invalidate();
}

void UIPanel::ScrollToY(int y) {
  const int h = content.Height();
  // Besides skipping needless work, this keeps PlaceThumb's divisor above zero.
  if (h <= 0 || view.Height() >= h) return;
  // Offsets run from the view's height less the content's up to 0. With 200 and 800, -700 becomes
  // -600 and 10 becomes 0.
  const int top = y > 0 ? 0 : std::max(y, view.Height() - h);
  content.top = top;
  content.bottom = top + h;
  int thumbTop = 0, length = 0;
  PlaceThumb(vTrack.top, vTrack.Height(), view.Height(), h, content.top, thumbTop, length);
  vThumb = {view.right, thumbTop, width, thumbTop + length};
  Invalidate();
}

void UIPanel::ScrollToX(int x) {
  const int w = content.Width();
  if (w <= 0 || view.Width() >= w) return;
  const int left = x > 0 ? 0 : std::max(x, view.Width() - w);
  content.left = left;
  content.right = left + w;
  int thumbLeft = 0, length = 0;
  PlaceThumb(hTrack.left, hTrack.Width(), view.Width(), w, content.left, thumbLeft, length);
  hThumb = {thumbLeft, view.bottom, thumbLeft + length, height};
  Invalidate();
}

bool UIPanel::OnMouseDown(Point point) {
  const Point origin = Origin();
  const Point p{point.x - origin.x, point.y - origin.y};
  auto pressThumb = [&](int part, const RectL& thumb) {
    hotPart = part;
    pressPoint = p;
    thumbAtPress = thumb;
    // As the pressed control, the panel gets moves from the host even when the pointer is off the
    // thumb or outside the panel.
    Manager()->pressedControl = this;
    return true;
  };
  if (leftArrow.Contains(p)) {
    hotPart = kLeftArrow;
    // With nothing to scroll, the arrow still takes the press, so it does not fall through to the
    // base.
    if (hThumb.IsEmpty()) return true;
    if (hThumb.left > hTrack.left) {
      // The step is measured along the track, not in content, and is cut to what is left: a thumb
      // 3 from the start moves at most 3.
      hThumb = OffsetRect(hThumb, -std::min(kArrowStep, hThumb.left - hTrack.left), 0);
      ThumbToOffsetX();
    }
    return true;
  }
  if (rightArrow.Contains(p)) {
    hotPart = kRightArrow;
    if (hThumb.IsEmpty()) return true;
    if (hThumb.right < hTrack.right) {
      hThumb = OffsetRect(hThumb, std::min(kArrowStep, hTrack.right - hThumb.right), 0);
      ThumbToOffsetX();
    }
    return true;
  }
  if (hThumb.Contains(p)) return pressThumb(kHThumb, hThumb);
  if (upArrow.Contains(p)) {
    hotPart = kUpArrow;
    if (vThumb.IsEmpty()) return true;
    if (vThumb.top > vTrack.top) {
      vThumb = OffsetRect(vThumb, 0, -std::min(kArrowStep, vThumb.top - vTrack.top));
      ThumbToOffsetY();
    }
    return true;
  }
  if (downArrow.Contains(p)) {
    hotPart = kDownArrow;
    if (vThumb.IsEmpty()) return true;
    if (vThumb.bottom < vTrack.bottom) {
      vThumb = OffsetRect(vThumb, 0, std::min(kArrowStep, vTrack.bottom - vThumb.bottom));
      ThumbToOffsetY();
    }
    return true;
  }
  if (vThumb.Contains(p)) return pressThumb(kVThumb, vThumb);
  return UIControl::OnMouseDown(point);
}

bool UIPanel::OnMouseMove(Point point) {
  const Point origin = Origin();
  if (hotPart == kHThumb) {
    int d = point.x - origin.x - pressPoint.x;
    // The distance is counted from the press, not from the last move, so errors do not add up and
    // a pointer that overshot picks the thumb up at the same spot. A thumb pressed 20 from the
    // track's start turns -30 into -20.
    d = d < 0 ? std::max(d, hTrack.left - thumbAtPress.left) : std::min(d, hTrack.right - thumbAtPress.right);
    hThumb = OffsetRect(thumbAtPress, d, 0);
    ThumbToOffsetX();
    return true;
  }
  if (hotPart == kVThumb) {
    int d = point.y - origin.y - pressPoint.y;
    d = d < 0 ? std::max(d, vTrack.top - thumbAtPress.top) : std::min(d, vTrack.bottom - thumbAtPress.bottom);
    vThumb = OffsetRect(thumbAtPress, 0, d);
    ThumbToOffsetY();
    return true;
  }
  return UIControl::OnMouseMove(point);
}

bool UIPanel::OnMouseUp(Point point) {
  // The arrows and thumbs share this state, so one reset ends both an arrow's hot look and a drag.
  if (hotPart != kNone) {
    hotPart = kNone;
    Invalidate();
  }
  return UIControl::OnMouseUp(point);
}

bool UIPanel::OnMouseWheel(uint32_t keyState, uint32_t delta, Point point) {
  // A wheel over a sibling is not the panel's, though its parent's dispatch may offer it here.
  if (!HitTest(point)) return false;
  // Only the sign of the low 16 bits matters: 0xFF88 is -120 and moves the content up by one fixed
  // step. Zero counts as negative.
  const int step = static_cast<int16_t>(delta & 0xFFFF) <= 0 ? -kWheelStep : kWheelStep;
  const Point origin = Origin();
  const Point p{point.x - origin.x, point.y - origin.y};
  // The wheel scrolls sideways only over the horizontal bar; elsewhere it goes to the vertical
  // one.
  if (!hThumb.IsEmpty() && (hTrack.Contains(p) || leftArrow.Contains(p) || rightArrow.Contains(p))) {
    ScrollToX(content.left + step);
    return true;
  }
  // Without a vertical thumb the wheel is left to the base.
  if (vThumb.IsEmpty()) return UIControl::OnMouseWheel(keyState, delta, point);
  ScrollToY(content.top + step);
  return true;
}

void UIPanel::PaintBars(DeviceContext& dc) {
  const Point o = Origin();
  auto host = [&](const RectL& r) { return OffsetRect(r, o.x, o.y); };
  auto pattern = [&](const RectL& r, int id) {
    const kest::gfx::Bitmap tile = LoadBitmapResource(id);
    if (!tile.IsNull()) dc.FillPattern(host(r), tile);
  };
  if (HorizontalBarNeeded()) {
    pattern(hTrack, kHTrackImage);
    // At equal widths the content touches both view edges, so the edge tests below already disable
    // both arrows. Disabled also wins over hot.
    const bool fits = content.Width() < view.Width();
    PaintImage(dc, host(leftArrow),
               fits || content.left == view.left ? kLeftArrowDisabled
               : hotPart == kLeftArrow           ? kLeftArrowHot
                                                 : kLeftArrowImage);
    PaintImage(dc, host(rightArrow),
               fits || content.right == view.right ? kRightArrowDisabled
               : hotPart == kRightArrow            ? kRightArrowHot
                                                   : kRightArrowImage);
    if (!hThumb.IsEmpty()) PaintResourceBitmap(dc, host(hThumb), kThumbCentre, kThumbImage);
  }
  if (VerticalBarNeeded()) {
    pattern(vTrack, kVTrackImage);
    const bool fits = content.Height() < view.Height();
    PaintImage(dc, host(upArrow),
               fits || content.top == view.top ? kUpArrowDisabled
               : hotPart == kUpArrow           ? kUpArrowHot
                                               : kUpArrowImage);
    PaintImage(dc, host(downArrow),
               fits || content.bottom == view.bottom ? kDownArrowDisabled
               : hotPart == kDownArrow               ? kDownArrowHot
                                                     : kDownArrowImage);
    if (!vThumb.IsEmpty()) PaintResourceBitmap(dc, host(vThumb), kThumbCentre, kThumbImage);
  }
}

void UIPanel::Paint(DeviceContext& dc, const RectL& paintRect, const RectL& clipRect) {
  const Point o = Origin();
  const RectL viewHost = OffsetRect(view, o.x, o.y);
  if (backgroundColor != kNoColor) PaintBackground(dc, viewHost);
  if (backgroundImage != 0) PaintBackgroundImage(dc, viewHost);
  PaintBars(dc);
  // Content and children are drawn into a picture of the view's size, so they cannot spill over
  // the bars, and reach the target in one copy.
  kest::window::MemoryContext picture(dc, view.Width(), view.Height());
  if (picture.IsValid()) {
    DeviceContext& memory = picture.Dc();
    memory.FillSolidRect({0, 0, view.Width(), view.Height()}, kContentBackground);
    // This must come before the loop over the children: UIGrid creates, places and hides its item
    // views in this call.
    PaintContent(memory, view);
    // The clip arrives in host coordinates, but the children's positions are relative to the
    // panel.
    const RectL clip = OffsetRect(clipRect, -o.x, -o.y);
    for (const auto& child : Children()) {
      if (!child->visible) continue;
      const RectL own{child->x, child->y, child->x + child->width, child->y + child->height};
      RectL overlap;
      if (!kest::window::IntersectRect(own, clip, overlap)) continue;
      const Edges& i = child->insets;
      child->Paint(memory, {own.left - i.left, own.top - i.top, own.right - i.right, own.bottom - i.bottom}, overlap);
    }
    picture.CopyTo(dc, viewHost, {0, 0, view.Width(), view.Height()});
  }
  // The border follows the copy, which would otherwise cover it, and has no fill so that the
  // content stays visible.
  if (borderWidth > 0) {
    const kest::window::Pen pen{borderWidth, borderColor};
    dc.Rectangle(paintRect, &pen, kNoColor);
  }
  PaintDisabledLook(dc, paintRect);
}

}  // namespace orvane
