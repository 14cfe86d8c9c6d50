#pragma once
// Graphics cut to the label: only the part of an element's canvas that lands on the label is rendered,
// and the turned picture is cropped so that it starts at 0,0 or later and ends inside the label.

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orvane {

// The label as the printer sees it (after the page rotation) and the anchor of one element on it.
struct LabelClip {
  kest::gfx::Point anchor;  // the element's anchor in label dots
  int width = 0;            // printed width and length of the label in dots; 0: no clipping
  int height = 0;
  // The label's size where it is larger than the commands reach (width and height are then the reach);
  // 0 where it is not.
  int beyondWidth = 0;
  int beyondHeight = 0;
  bool Active() const { return width > 0 && height > 0; }
};

// Top-left corner, relative to the anchor, of a w x h canvas whose corner lies at position from the
// anchor once it is turned by angle degrees about the anchor (corners rounded to whole dots).
kest::gfx::Point TurnedTopLeft(kest::gfx::Point position, int w, int h, int angle);

// The part of a w x h canvas (corner at position from the anchor, turned by angle about the anchor)
// that lands on the label, with a dot of slack on every side, inside the canvas. Empty (width or
// height 0) when nothing of it lands on the label; a canvas that lands on the label only beyond the
// commands' reach is reported as outside their range.
kest::gfx::Rect VisibleCanvas(const LabelClip& clip, kest::gfx::Point position, int w, int h, int angle);

// Cuts a picture whose top-left corner lands at `at` (label dots) to the label; `at` becomes the corner
// of what is kept, 0 or more. A 1-bit picture stays 1-bit (row padding left clear), others become 24-bit
// when cut. Consumes the picture; null when nothing of it is on the label.
kest::gfx::Bitmap CropToLabel(kest::gfx::Bitmap picture, const LabelClip& clip, kest::gfx::Point& at);

}  // namespace orvane
