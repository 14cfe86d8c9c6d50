#pragma once
// Text that wraps inside its box, with forced breaks every wrapChars characters; it can shrink its
// font or squeeze its lines to fit, or spread its lines by a line spacing. With autoSize the box
// follows the text and offers no handles.

#include "designview/text/d_label.h"

namespace orvane {

class DLabelMultiline : public DLabel {
 public:
  explicit DLabelMultiline(DPaper* paper);

  // Nothing with autoSize; else the origin, a changed width (laid out again) and the height.
  void SetBounds(const DRect& bounds) override;
  bool HitTestHandle(DPoint p, HandleHit& out, float zoom, bool prepare) override;
  void DrawHandles(kest::gfx::Graphics& graphics, const kest::gfx::Pen& pen, const kest::gfx::SolidBrush& brush,
                   float zoom) override;

  // With autoSize the box becomes the text's size. Without: the text is placed in the box; mode 0
  // also makes the box the text's size, any other mode keeps it.
  void LayoutText(int mode) override;
  bool IsSingleLine() const override { return false; }
  bool SetFontHeight(int32_t h) override;
};

}  // namespace orvane
