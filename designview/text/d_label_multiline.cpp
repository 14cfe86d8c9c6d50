/*
 * Lays out wrapping text by measuring it, after forced breaks when wrapChars is at least 1. With
 * autoSize the measured size becomes the box, so resizing and handles are switched off. Otherwise
 * the text is measured within the box, and the mode decides whether the box shrinks to the text or
 * stays as it is.
 */
#include "designview/text/d_label_multiline.h"

#include <algorithm>

#include "designview/element/d_kinds.h"
#include "label/text/label_layout.h"
#include "label/text/wrap_text.h"
#include "platform/gfx/string_format.h"

namespace orvane {

namespace {

using kest::gfx::RectF;

int32_t AtLeastOne(int32_t v) { return v > 0 ? v : 1; }

}  // namespace

DLabelMultiline::DLabelMultiline(DPaper* paper) : DLabel(d_kind::kLabelMultiline, paper) {}

void DLabelMultiline::LayoutText(int mode) {
  std::u16string measured;
  if (wrapChars >= 1)
    WrapText(text, wrapChars, measured);
  else
    measured = text;
  // Empty text is measured as one narrow letter, so the element keeps the height of a line.
  if (measured.empty()) measured.push_back(u'i');

  kest::gfx::StringFormat format;
  if (autoSize) {
    // The empty layout rectangle sets no width to wrap at, so lines break only where the text
    // itself has breaks.
    const RectF m = Measure(measured, RectF{}, format);
    width = AtLeastOne(RoundHalfAwayToInt(m.width * WidthScale()));
    height = AtLeastOne(RoundHalfAwayToInt(m.height));
    textBounds = DTextBounds{0, 0, width, height};
    return;
  }
  format.SetAlignment(StringAlignmentOf(hAlign));
  format.SetLineAlignment(StringAlignmentOf(vAlign));
  const RectF m = Measure(measured, RectF{0, 0, float(width), float(height)}, format);
  textBounds.x = TruncateToInt(m.x);
  textBounds.y = TruncateToInt(m.y);
  if (mode != 0) {
    // Cut to the box before the minimum of 1: in a box 500 wide, text measured at 320.4 gives 320
    // and text measured at 700 gives 500.
    textBounds.width = AtLeastOne(std::min(width, RoundHalfAwayToInt(m.width)));
    textBounds.height = AtLeastOne(std::min(height, RoundHalfAwayToInt(m.height)));
    return;
  }
  width = AtLeastOne(RoundHalfAwayToInt(m.width));
  height = AtLeastOne(RoundHalfAwayToInt(m.height));
  textBounds.width = width;
  textBounds.height = height;
}

void DLabelMultiline::SetBounds(const DRect& b) {
  if (autoSize) return;
  x = b.left;
  y = b.top;
  if (b.Width() != width) {
    width = b.Width();
    LayoutText(1);
  }
  height = b.Height();
}

bool DLabelMultiline::HitTestHandle(DPoint p, HandleHit& out, float zoom, bool prepare) {
  return !autoSize && DElement::HitTestHandle(p, out, zoom, prepare);
}

void DLabelMultiline::DrawHandles(kest::gfx::Graphics& graphics, const kest::gfx::Pen& pen,
                                  const kest::gfx::SolidBrush& brush, float zoom) {
  if (!autoSize) DElement::DrawHandles(graphics, pen, brush, zoom);
}

bool DLabelMultiline::SetFontHeight(int32_t h) {
  h = std::max(h, 200);
  if (h == height) return false;
  if (autoSize) return true;
  // Stored before the layout, which measures within the new height.
  height = h;
  LayoutText(1);
  return true;
}

}  // namespace orvane
