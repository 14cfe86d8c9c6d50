#pragma once
// One line of text that never wraps; with shrinkToFit a text wider than its box is squeezed to it.
// With autoSize the box follows the text, and resizing the box scales the font.

#include "designview/text/d_label.h"

namespace orvane {

class DLabelSingleline : public DLabel {
 public:
  explicit DLabelSingleline(DPaper* paper);

  // With autoSize: the width, then mode 3 (same height) or the height and mode 2. Without: the
  // width, then a changed height and mode 2, or mode 3 for a new width of an aligned text.
  void SetBounds(const DRect& bounds) override;
  // With autoSize the corners scale the box from the opposite corner, keeping the font's width scale.
  void DragHandle(const HandleHit& hit, const DragMove& move, bool constrain) override;

  // 0: the box becomes the text's size; 1: the loader's layout (the box keeps its width and takes
  // the height of one line); 2: the font height fitted to the box, then 3; 3: the text placed in
  // the box as it is (with autoSize the width scale makes the text fill the box width).
  void LayoutText(int mode) override;
  bool IsSingleLine() const override { return true; }
  bool SetFontHeight(int32_t h) override;

 private:
  void LayoutInBox(bool takeLineHeight);
};

}  // namespace orvane
