// UIBasePrint's layout and scrolling: page slots down the view, the scroll bar at its right and the
// thumb that stands for the scrolling.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "designview/print_control/page_geometry.h"
#include "designview/print_control/ui_base_print.h"
#include "label/element/dot_math.h"

namespace orvane {

namespace {

// The first distance is taken from the right edge and from the bottom edge alike.
constexpr int kFitButtonFromRight = 72, kFitButtonSize = 32;
constexpr int kMinThumbLength = 16;

int Saturated(int64_t v) {
  return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Sets the rectangles and then brings the scrolling back within its limits. viewRect must come
// first because UpdatePageLayout reads it, and trackRect must be set before the thumb is placed.
// Afterwards scrollY is 0 at the top and negative further down, and contentBottom is the content's
// lower edge in the view's coordinates.
void UIBasePrint::Layout() {
  const int w = width, h = height;
  const int bar = scrollBarWidth;
  viewRect = {0, 0, w - bar, h};
  fitButtonRect = {w - kFitButtonFromRight, h - kFitButtonFromRight, w - kFitButtonFromRight + kFitButtonSize,
                   h - kFitButtonFromRight + kFitButtonSize};
  UpdatePageLayout();
  upArrowRect = {viewRect.right, 0, w, bar};
  downArrowRect = {viewRect.right, h - bar, w, h};
  trackRect = {viewRect.right, bar, w, h - bar};
  // The scroll offset cancels out, leaving the height of the content itself.
  const int contentHeight = Saturated(int64_t{contentBottom} - scrollY);
  if (h < contentHeight) {
    // Closes a gap below the last page, as after enlarging the window: with h 600, scrollY -900
    // and contentBottom 400, both move by 200 to -700 and 600.
    if (contentBottom < h) {
      scrollY += h - contentBottom;
      contentBottom = h;
    }
    if (scrollY > 0) {
      contentBottom -= scrollY;
      scrollY = 0;
    }
    const int trackLength = trackRect.Height();
    const int total = contentBottom - scrollY;
    // With h 600, a track of 500 starting at 50, a total of 2000 and scrollY -700, the length is
    // 600 * 500 / 2000 = 150 and the top is 50 + 700 * 350 / 1400 = 225. The divisor total - h is
    // positive because this branch is entered only when the content is taller than the view.
    const int thumbLength = std::min(std::max(MulDiv(h, trackLength, total), kMinThumbLength), trackLength);
    const int thumbTop = trackRect.top + MulDiv(-scrollY, trackLength - thumbLength, total - h);
    thumbRect = {viewRect.right, thumbTop, w, thumbTop + thumbLength};
  } else {
    contentBottom = contentHeight;
    scrollY = 0;
    thumbRect = {};
  }
  Invalidate();
}

void UIBasePrint::UpdatePageLayout() {
  int32_t paperWidth = 0, paperHeight = 0;
  if (!loaded || !PaperExtent(paper, paperWidth, paperHeight)) {
    // Nothing to show: no page slot either.
    pageWidth = pagePitch = 0;
    // Both ends equal the scroll offsets, so the content has no extent and Layout takes away the
    // thumb.
    contentRight = scrollX;
    contentBottom = scrollY;
    return;
  }
  const int viewWidth = viewRect.Width(), viewHeight = viewRect.Height();
  pageWidth = viewWidth;
  // A slot is as wide as the view and its height follows the paper's proportions; the gap is added
  // after scaling.
  pagePitch = MulDiv(viewWidth - pageMarginX, paperHeight, paperWidth) + pageGap;
  if (fitWholePage) {
    // The width at which a whole page fits the view's height. A view of 800 x 600 with margin 12,
    // gap 10 and paper twice as high as wide gives 590 / 2 + 12 = 307, so the slot narrows to 307
    // and is 600 high. A page that is limited by the width keeps its size.
    const int fitted = MulDiv(viewHeight - pageGap, paperWidth, paperHeight) + pageMarginX;
    if (fitted < pageWidth) {
      pageWidth = fitted;
      pagePitch = viewHeight;
    }
  }
  contentRight = Saturated(int64_t{scrollX} + pageWidth);
  contentBottom = Saturated(int64_t(pages.size()) * pagePitch + scrollY);
}

int UIBasePrint::GetFirstVisiblePage() const {
  if (pagePitch <= 0 || pages.empty()) return -1;
  const int count = int(std::min<size_t>(pages.size(), std::numeric_limits<int>::max()));
  // Counts the slots scrolled fully out at the top: scrollY -1300 with a pitch of 500 gives 2.
  const int first = std::max(-(scrollY / pagePitch), 0);
  if (first < count) return first;
  // When the scrolling points past the last page, steps back by the pages that fill a view,
  // rounded up.
  const int perView = (viewRect.Height() + pagePitch - 1) / pagePitch;
  return std::max(first - perView, 0);
}

int UIBasePrint::GetLastVisiblePage() const {
  const int first = GetFirstVisiblePage();
  if (first < 0) return -1;
  // Adds the pitches that fit between the first slot's top and the view's bottom: with first 2,
  // scrollY -1300, pitch 500 and bottom 600 it is (600 - 1000 + 1300) / 500 = 1, so last is 3.
  const int64_t last = first + (int64_t{viewRect.bottom} - int64_t{first} * pagePitch - scrollY) / pagePitch;
  return int(std::min<int64_t>(last, int64_t(pages.size()) - 1));
}

bool UIBasePrint::ContentFitsView() const { return int64_t{contentBottom} - scrollY <= viewRect.Height(); }

void UIBasePrint::ScrollThumbBy(int d) {
  if (thumbRect.IsEmpty()) return;
  if (d > 0 && thumbRect.bottom < trackRect.bottom) {
    thumbRect = OffsetRect(thumbRect, 0, std::min(d, trackRect.bottom - thumbRect.bottom));
  } else if (d < 0 && thumbRect.top > trackRect.top) {
    thumbRect = OffsetRect(thumbRect, 0, -std::min(-d, thumbRect.top - trackRect.top));
  } else {
    return;
  }
  SyncScrollFromThumb();
}

// The inverse of the thumb placement in Layout: a thumb at 225 on a track from 50, with 350 free
// and 1400 of content outside the view, gives scrollY -175 * 1400 / 350 = -700. Call it after
// moving thumbRect, which is the input here.
void UIBasePrint::SyncScrollFromThumb() {
  const int freeTrack = trackRect.Height() - thumbRect.Height();
  // A thumb that fills its track stands for no scrolling at all.
  if (freeTrack > 0) {
    const int contentHeight = contentBottom - scrollY;
    const int newScrollY =
        viewRect.top - MulDiv(thumbRect.top - trackRect.top, contentHeight - viewRect.Height(), freeTrack);
    // Moves by the same amount as scrollY, as their difference is the content's height and must
    // not change with scrolling.
    contentBottom += newScrollY - scrollY;
    scrollY = newScrollY;
  }
  Invalidate();
}

}  // namespace orvane
