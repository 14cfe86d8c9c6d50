/*
 * Ties a single line of text to its box in both directions. LayoutText either sizes the box from
 * the font (modes 0 and 1) or the font from the box (mode 2, and with autoSize the glyph width in
 * the modes above 1). SetBounds picks the mode from what changed, and a corner drag with autoSize
 * goes through SetBounds as well.
 */
#include "designview/text/d_label_singleline.h"

#include <algorithm>

#include "designview/element/d_kinds.h"
#include "label/text/label_layout.h"
#include "platform/gfx/font.h"
#include "platform/gfx/string_format.h"

namespace orvane {

namespace {

using kest::gfx::RectF;
using kest::gfx::StringFormat;

std::u16string MeasuredText(const std::u16string& text) { return text.empty() ? u"i" : text; }

int32_t AtLeastOne(int32_t v) { return v > 0 ? v : 1; }

}  // namespace

DLabelSingleline::DLabelSingleline(DPaper* paper) : DLabel(d_kind::kLabelSingleline, paper) {}

void DLabelSingleline::LayoutInBox(bool takeLineHeight) {
  StringFormat format(kest::gfx::string_format_flags::kNoWrap);
  format.SetAlignment(StringAlignmentOf(hAlign));
  // The height of one line, whatever the stored height: measured without a bottom.
  const RectF m = Measure(MeasuredText(text), RectF{0, 0, float(width), takeLineHeight ? 0.0f : float(height)}, format);
  if (takeLineHeight) height = AtLeastOne(RoundHalfAwayToInt(m.height));
  textBounds = DTextBounds{TruncateToInt(m.x), TruncateToInt(m.y),
                           AtLeastOne(std::min(width, RoundHalfAwayToInt(m.width * WidthScale()))), height};
}

void DLabelSingleline::LayoutText(int mode) {
  const StringFormat fromOrigin(kest::gfx::string_format_flags::kNoWrap);
  if (mode == 0 || (mode == 1 && autoSize)) {
    const RectF m = Measure(MeasuredText(text), RectF{}, fromOrigin);
    width = AtLeastOne(RoundHalfAwayToInt(m.width * WidthScale()));
    height = AtLeastOne(RoundHalfAwayToInt(m.height));
    textBounds = DTextBounds{0, 0, width, height};
    return;
  }
  if (mode == 1) {
    LayoutInBox(true);
    return;
  }
  if (mode == 2) {
    // The font whose line exactly fills the box height.
    const kest::gfx::Font measuring(font.FaceName(), 1.0f, GetFontStyle(font));
    const int style = GetFontStyle(font);
    // Only the ratio of the family's design units is used, so the size of 1 does not matter: an em
    // of 1000, a line spacing of 1200 and a box height of 600 give a font height of 500.
    const int lineSpacingUnits = measuring.Family().GetLineSpacing(style);
    if (lineSpacingUnits > 0)
      font.height = RoundHalfAwayToInt(double(measuring.Family().GetEmHeight(style)) * height / lineSpacingUnits);
  }
  // Mode 2 continues here, so the text is measured with the font height just set.
  if (!autoSize) {
    LayoutInBox(false);
    return;
  }
  const RectF m = Measure(MeasuredText(text), RectF{}, fromOrigin);
  textBounds = DTextBounds{0, 0, width, height};
  // The glyph width that makes the text fill the box, with 10000 for the unscaled width: a box of
  // 3000 over text measured at 2000 gives 15000.
  if (m.width > 0) font.width = RoundHalfAwayToInt(double(width) * 10000.0 / m.width);
}

void DLabelSingleline::SetBounds(const DRect& b) {
  x = b.left;
  y = b.top;
  // Compared before width is overwritten. A new height refits the font; a new width alone matters
  // to centred or right-aligned text, whose offset depends on it, and to autoSize, which stretches
  // the glyphs.
  const bool widthChanged = b.Width() != width;
  width = b.Width();
  if (b.Height() != height) {
    height = b.Height();
    LayoutText(2);
  } else if (autoSize || (widthChanged && (hAlign == 1 || hAlign == 2))) {
    LayoutText(3);
  }
}

void DLabelSingleline::DragHandle(const HandleHit& hit, const DragMove& move, bool constrain) {
  if (!autoSize || !IsCornerHandle(hit.code)) {
    DElement::DragHandle(hit, move, constrain);
    return;
  }
  const DPoint d = TurnAbout(DPoint{move.totalX, move.totalY}, DPoint{}, -angle);
  const DRect& s = hit.bounds;
  const DRect moved = MoveHandleEdges(s, hit.code, d.x, d.y);
  // The larger ratio drives both sides, keeping the proportions: a box of 1000 by 200 dragged to
  // 1100 by 300 gives 1.5, so 1500 by 300. AtLeastOne keeps the division off 0.
  const double f = std::max(double(moved.Height()) / AtLeastOne(s.Height()), double(moved.Width()) / AtLeastOne(s.Width()));
  const int32_t w = AtLeastOne(RoundHalfAwayToInt(s.Width() * f));
  const int32_t h = AtLeastOne(RoundHalfAwayToInt(s.Height() * f));
  // SetBounds recomputes font.width from rounded sizes; putting the old value back keeps the glyph
  // proportions from drifting during the drag.
  const int32_t widthScale = font.width;
  SetBounds(CompensateRotation(s, AnchoredBox(s, hit.code, w, h)));
  font.width = widthScale;
}

bool DLabelSingleline::SetFontHeight(int32_t h) {
  h = std::max(h, 200);
  if (h == height) return false;
  height = h;
  LayoutText(2);
  return true;
}

}  // namespace orvane
