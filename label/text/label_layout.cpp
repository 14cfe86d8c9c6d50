/*
 * Turns a text element, a font face and a box into placed glyph outlines and a background
 * rectangle. Each LayOutLabel call runs one Layouter, which branches on single or several lines
 * and then on free, compressed, shrunk or plain text. Outlining and measuring both read the shared
 * format_, so flags and alignment must be set before either. Text is laid out in widths before
 * glyph scaling; Place then stretches it horizontally and moves it to the box. The rules choose
 * between string measurement and outline bounds for fit tests and backgrounds.
 */
#include "label/text/label_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "label/element/font_block.h"
#include "label/text/k_label.h"
#include "label/text/line_spacing_layout.h"
#include "label/text/wrap_text.h"
#include "platform/gfx/string_format.h"
#include "platform/gfx/text_measure.h"

namespace orvane {

namespace {

using kest::gfx::Font;
using kest::gfx::Path;
using kest::gfx::RectF;
using kest::gfx::StringAlignment;
using kest::gfx::StringFormat;

// As a layout height or width this stands for no limit, so a fit test gets the text's full extent
// instead of one cut at the box.
constexpr float kUnbounded = std::numeric_limits<float>::max();
constexpr float kSmallestShrinkSize = 5.0f;

// Fitting sizes below the em size are tried one dot apart, this many of them; beyond that (a
// template's font far larger than its box) the rest are searched by halving, the height growing with
// the size, so that a huge font costs a bounded number of measurements.
constexpr int64_t kOneDotShrinkSteps = 1000;

// Zero and negative percentages count as the font's own spacing, so LayOutLineSpacing receives
// only positive values other than 100.
bool IsOwnLineSpacing(int32_t percent) { return percent <= 0 || percent == 100; }

// Good for one Run, which moves result_ out. The label and face are held by reference and must
// outlive the object.
class Layouter {
 public:
  Layouter(const LabelText& label, const LabelFace& face, const LayoutBox& box, LayoutRules rules, bool withBackground)
      : label_(label), face_(face), box_(box), rules_(rules), withBackground_(withBackground) {}

  LabelLayout Run() {
    if (label_.singleLine != 0)
      SingleLine();
    else
      SeveralLines();
    return std::move(result_);
  }

 private:
  bool Svg() const { return rules_ == LayoutRules::kSvg; }
  // A text-only background measured by the drawing rules.
  bool MeasuresBackground() const { return !Svg() && withBackground_ && !CoversBox(); }
  bool CoversBox() const { return label_.backgroundCoversBox != 0; }
  // Place multiplies widths by the glyph scale later, so the box width is divided by it first: a
  // box of 200 at scale 0.5 is laid out 400 wide and ends up 200 again. The floor of 1 keeps a box
  // without width from resembling the empty rectangle that asks for the natural size.
  float BoundedWidth() const { return std::max(box_.width, 1.0f) / face_.scale; }
  // Not divided by the scale, because Place stretches horizontally only.
  float BoundedHeight() const { return std::max(box_.height, 1.0f); }
  RectF Box() const { return RectF{box_.x, box_.y, box_.width, box_.height}; }

  void Aligned() { format_.SetAlignment(StringAlignmentOf(label_.horizontalAlignment)); }
  void LineAligned() { format_.SetLineAlignment(StringAlignmentOf(label_.verticalAlignment)); }
  void Near() {
    format_.SetAlignment(StringAlignment::Near);
    format_.SetLineAlignment(StringAlignment::Near);
  }

  Path Outline(const std::u16string& text, const RectF& layout, float size) const {
    Path path(kest::gfx::FillMode::Winding);
    path.AddString(text, face_.family, face_.style, size, layout, format_);
    return path;
  }
  Path Outline(const std::u16string& text, const RectF& layout) const { return Outline(text, layout, face_.em); }

  // The stretch works from the origin, so it must precede the move; the other way round, a box at
  // x 50 with factor 0.5 would put its text at 25.
  void Place(Path& path, float factor) const {
    path.Scale(factor, 1.0f);
    path.Translate(box_.x, box_.y);
  }

  RectF Measure(const std::u16string& text, const Font& font, const RectF& layout) const {
    RectF m;
    kest::gfx::MeasureString(text, font, layout, format_, m);
    return m;
  }
  RectF Measure(const std::u16string& text, const RectF& layout) const {
    return Measure(text, face_.measuring, layout);
  }

  // The SVG's text-only background: from the box origin to the far edges of the outline plus the
  // same margin again.
  RectF OutlineMarginRect(const Path& placed) const {
    // With the box at x 10 and an outline from 13 to 53, the width is 40 + 2 * 3 = 46, leaving 3
    // on both sides.
    const kest::gfx::Rect bi = placed.GetIntBounds();
    return RectF{box_.x, box_.y, bi.width + 2 * (bi.x - box_.x), bi.height + 2 * (bi.y - box_.y)};
  }

  // For kBox the passed rectangle is ignored and the box itself is stored.
  void Finish(Path&& text, BackgroundArea area, const RectF& background) {
    result_.outcome = LayoutOutcome::kLaidOut;
    result_.text = std::move(text);
    result_.area = area;
    result_.background = area == BackgroundArea::kBox ? Box() : background;
  }
  // A text-only background, or the box when the background covers it.
  void FinishText(Path&& text, const RectF& behindText) {
    Finish(std::move(text), CoversBox() ? BackgroundArea::kBox : BackgroundArea::kText, behindText);
  }

  // Free text from the box origin at its natural size.
  void FreeText(const std::u16string& text, bool oneLine);
  void SingleLine();
  void SeveralLines();
  // The text in the box at its own size with the current format.
  void InBox(const std::u16string& text);
  void SmallerSize(const std::u16string& text);
  // The first of the sizes em - 1, em - 2, ... above 5 that fits, else 5.
  template <typename Fits>
  float FirstFittingSize(const Fits& fits) const;
  void Compression(const std::u16string& text);

  const LabelText& label_;
  const LabelFace& face_;
  LayoutBox box_;
  LayoutRules rules_;
  bool withBackground_;
  StringFormat format_;
  LabelLayout result_;
};

// Only the box's origin counts here; its width and height play no part. The empty layout rectangle
// gives the natural size.
void Layouter::FreeText(const std::u16string& text, bool oneLine) {
  Path path = Outline(text, RectF{});
  Place(path, face_.scale);
  RectF behind;
  if (Svg()) {
    behind = OutlineMarginRect(path);
  } else if (oneLine) {
    // Measured at the box origin already, so only the width still needs the glyph scale. Without a
    // wanted background the rectangle stays empty.
    if (withBackground_) behind = Measure(text, RectF{box_.x, box_.y, 0, 0});
    behind.width *= face_.scale;
  } else {
    const RectF b = path.GetBounds();
    behind = RectF{box_.x, box_.y, b.width + 2 * (b.x - box_.x), b.height + 2 * (b.y - box_.y)};
  }
  Finish(std::move(path), BackgroundArea::kFreeText, behind);
}

// The natural size has to be taken with near alignment, so the element's own alignment is set only
// once compression has been ruled out.
void Layouter::SingleLine() {
  const std::u16string& text = label_.displayText;
  format_.SetFlags(kest::gfx::string_format_flags::kNoWrap);
  Near();
  if (label_.freeText != 0) {
    FreeText(text, true);
    return;
  }

  // The outline at its natural size decides the compression and ends the text-only background.
  const bool shrink = label_.shrinkToFit != 0;
  Path natural;
  // Saves an outline when neither use needs it; naturalLeft is then read from an empty path.
  if (shrink || MeasuresBackground()) natural = Outline(text, RectF{});
  const RectF b0 = natural.GetBounds();
  result_.naturalLeft = b0.x;
  // The left bearing is counted again on the right. Bearing 4 and width 292 give 300; in a box of
  // 150 the factor is 0.5 and the text runs from 2 to 148, with equal margins.
  const float naturalWidth = 2 * b0.x + b0.width;
  // Under the SVG rules an outline without width is never compressed.
  if (shrink && naturalWidth * face_.scale > box_.width && (!Svg() || b0.width > 0)) {
    // This factor replaces the glyph scale rather than adding to it, since naturalWidth is
    // unscaled.
    Place(natural, box_.width / naturalWidth);
    // Compressed text spans the box, so the background is the whole box even when
    // backgroundCoversBox is not set.
    Finish(std::move(natural), BackgroundArea::kBox, Box());
    return;
  }

  Aligned();
  Path path = Outline(text, RectF{0, 0, BoundedWidth(), BoundedHeight()});
  Place(path, face_.scale);
  const RectF b = path.GetBounds();
  // Centred or far text that is too wide sticks out on the left: a line of 300 centred in 200
  // starts at -50. The result then keeps its empty path and background.
  if (b.x < box_.x) {
    result_.outcome = LayoutOutcome::kStartsLeftOfBox;
    return;
  }
  RectF behind;
  if (Svg()) {
    behind = OutlineMarginRect(path);
  } else if (MeasuresBackground()) {
    const float left = std::max(b.x, box_.x);
    // The natural bearing is repeated after the outline, but not past the box: at scale 1, an
    // outline from 20 to 120 with bearing 4 in a box from 0 to 200 gives a rectangle from 20 to
    // 124.
    const float right = std::min(b.x + b.width + b0.x, box_.x + box_.width);
    behind = RectF{left, box_.y, right - left, box_.height};
  }
  FinishText(std::move(path), behind);
  result_.outlineBoxAlways = Svg();
}

void Layouter::SeveralLines() {
  std::u16string text;
  // WrapText leaves its output untouched when it returns false, so the display text is used as it
  // is.
  if (label_.charsPerLine <= 0 || !WrapText(label_.displayText, label_.charsPerLine, text))
    text = label_.displayText;

  if (label_.freeText != 0) {
    FreeText(text, false);
    return;
  }

  Aligned();
  // Vertical alignment waits until the fit tests are over, because they use an unlimited height in
  // which centred or far text would land far below the box.
  format_.SetLineAlignment(StringAlignment::Near);
  if (label_.shrinkToFit == 0) {
    // Line spacing applies only when drawing without shrinkToFit; the SVG and the shrinking paths
    // keep the font's own. The called layout makes its own format and replaces result_ completely.
    if (!Svg() && !IsOwnLineSpacing(label_.lineSpacing)) {
      result_ = LayOutLineSpacing(text, face_, box_, label_.horizontalAlignment, label_.lineSpacing, CoversBox());
      return;
    }
    LineAligned();
    InBox(text);
    return;
  }
  // Compression keeps the em size and squeezes widths; the other path keeps the glyph scale and
  // lowers the em size.
  if (label_.compress == 0)
    SmallerSize(text);
  else
    Compression(text);
}

void Layouter::InBox(const std::u16string& text) {
  const RectF layout{0, 0, BoundedWidth(), BoundedHeight()};
  Path path = Outline(text, layout);
  Place(path, face_.scale);
  RectF behind;
  if (Svg()) {
    behind = OutlineMarginRect(path);
  } else if (MeasuresBackground()) {
    const RectF m = Measure(text, layout);
    // The measurement is relative to the origin and unscaled, so it gets the same stretch and move
    // as the outline.
    behind = RectF{box_.x + m.x * face_.scale, box_.y + m.y, m.width * face_.scale, m.height};
  }
  FinishText(std::move(path), behind);
}

template <typename Fits>
float Layouter::FirstFittingSize(const Fits& fits) const {
  // Called once the em size itself has failed. Em 12 gives last = 6 and tries sizes 11 down to 6;
  // em 12.5 gives 7 and tries 11.5 down to 5.5.
  const double em = face_.em;
  const auto sizeAt = [em](int64_t step) { return static_cast<float>(em - static_cast<double>(step)); };
  // Steps 1 to last give the sizes above the smallest one.
  const int64_t last = static_cast<int64_t>(std::ceil(em - kSmallestShrinkSize)) - 1;
  const int64_t oneDotLast = std::min(last, kOneDotShrinkSteps);
  // The height grows with the size (narrower glyphs never need more lines), so a text that does not
  // fit at the smallest size fits at none: the steps, each a layout of the whole text, are skipped.
  if (last >= 1 && !fits(kSmallestShrinkSize)) return kSmallestShrinkSize;
  for (int64_t step = 1; step <= oneDotLast; ++step)
    if (fits(sizeAt(step))) return sizeAt(step);
  // Reached when no one-dot step fitted. The halving needs a fitting upper end, so the last step
  // is tested first.
  if (last <= kOneDotShrinkSteps || !fits(sizeAt(last))) return kSmallestShrinkSize;
  // Steps below low are known not to fit. Em 3005 has last = 2999, so sizes 2004 down to 6 remain
  // and are settled in at most 11 tests.
  int64_t low = kOneDotShrinkSteps + 1, high = last;  // sizeAt(high) fits
  while (low < high) {
    const int64_t middle = low + (high - low) / 2;
    // A higher step is a smaller size, so a fit moves the search towards lower steps to find the
    // largest fitting size.
    if (fits(sizeAt(middle)))
      high = middle;
    else
      low = middle + 1;
  }
  return sizeAt(high);
}

// Lines wrap at the box width for every size tried, so a smaller size can also need fewer lines.
void Layouter::SmallerSize(const std::u16string& text) {
  const RectF tall{0, 0, BoundedWidth(), kUnbounded};
  // Drawing measures the text; SVG lays its outline out at the box position.
  const auto height = [&](float size) {
    if (Svg()) return Outline(text, RectF{box_.x, box_.y, BoundedWidth(), kUnbounded}, size).GetBounds().height;
    return Measure(text, Font(face_.measuring.Family(), size, face_.style), tall).height;
  };
  float size = face_.em;
  // A height equal to the box still fits, and the em size is kept if it does.
  if (height(size) > box_.height) size = FirstFittingSize([&](float s) { return height(s) <= box_.height; });

  LineAligned();
  // Laid out again in the real box height, because vertical alignment needs a finite one.
  Path path = Outline(text, RectF{0, 0, std::max(BoundedWidth(), 1.0f), BoundedHeight()}, size);
  Place(path, face_.scale);
  RectF behind;
  if (Svg()) {
    behind = OutlineMarginRect(path);
  } else if (MeasuresBackground()) {
    // Measured unbounded downward, so the vertical alignment is added here.
    const RectF m = Measure(text, Font(face_.measuring.Family(), size, face_.style), tall);
    float d = 0;
    // A text 60 high in a box of 100 moves down by 20 when centred and by 40 when far.
    if (label_.verticalAlignment == 1) d = (box_.height - m.height) / 2;
    if (label_.verticalAlignment == 2) d = box_.height - m.height;
    behind = RectF{box_.x + m.x * face_.scale, box_.y + m.y + d, m.width * face_.scale, m.height};
  }
  FinishText(std::move(path), behind);
}

// Without wrapping, the text keeps just the line breaks it already has, and its widest line
// decides the squeeze.
void Layouter::Compression(const std::u16string& text) {
  format_.SetFlags(kest::gfx::string_format_flags::kNoWrap);
  Near();
  const RectF wide{box_.x, box_.y, kUnbounded, BoundedHeight()};
  const RectF m = Svg() ? Outline(text, wide).GetBounds() : Measure(text, wide);
  // Text that measures empty counts as fitting, which keeps it away from the division by its
  // width.
  const bool fits = Svg() ? !(m.width > 0 && m.width * face_.scale > box_.width)
                          : (m.width <= 0 || m.height <= 0 || m.width * face_.scale <= box_.width);
  // Set only after measuring, since alignment within an unlimited width would shift the text away
  // from the origin.
  Aligned();
  LineAligned();
  if (fits) {
    InBox(text);
    return;
  }
  const float naturalWidth = std::max(m.width, 1.0f);
  // The layout is as wide as the widest line, so shorter lines are aligned against it before the
  // squeeze. A width of 400 in a box of 300 gives the factor 0.75, used instead of the glyph
  // scale.
  const RectF layout{0, 0, naturalWidth, BoundedHeight()};
  Path path = Outline(text, layout);
  Place(path, box_.width / naturalWidth);
  RectF behind;
  if (Svg()) {
    behind = OutlineMarginRect(path);
  } else if (MeasuresBackground()) {
    const RectF m2 = Measure(text, layout);
    behind = RectF{box_.x + m2.x * face_.scale, box_.y + m2.y, box_.width, m2.height};
  }
  FinishText(std::move(path), behind);
}

}  // namespace

StringAlignment StringAlignmentOf(int32_t value) {
  if (value == 1) return StringAlignment::Center;
  if (value == 2) return StringAlignment::Far;
  return StringAlignment::Near;
}

LabelFace::LabelFace(const KLabel& label) : LabelFace(label.font, static_cast<float>(label.font.height)) {}

LabelFace::LabelFace(const FontBlock& font, float emSize)
    : family(font.FaceName()),
      measuring(font.FaceName(), emSize, GetFontStyle(font)),
      style(GetFontStyle(font)),
      em(emSize),
      scale(static_cast<float>(font.HorizontalScale())) {}

// The result refers to the label's displayText instead of copying it, so it must not outlive the
// label.
LabelText LabelTextOf(const KLabel& label) {
  return LabelText{label.displayText,         label.singleLine,          label.freeText,
                   label.backgroundCoversBox, label.shrinkToFit,         label.compress,
                   label.horizontalAlignment, label.verticalAlignment,   label.lineSpacing,
                   label.charsPerLine};
}

LabelLayout LayOutLabel(const LabelText& text, const LabelFace& face, const LayoutBox& box, LayoutRules rules,
                        bool withBackground) {
  return Layouter(text, face, box, rules, withBackground).Run();
}

LabelLayout LayOutLabel(const KLabel& label, const LabelFace& face, const LayoutBox& box, LayoutRules rules,
                        bool withBackground) {
  return LayOutLabel(LabelTextOf(label), face, box, rules, withBackground);
}

}  // namespace orvane
