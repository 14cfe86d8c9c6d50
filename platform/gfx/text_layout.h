#pragma once
// Internal to platform/gfx: lays text out once for measuring, character ranges and outlines, so the
// three always agree. Callers use Path::AddString, MeasureString and MeasureCharacterRanges.
//
// Rules (world units; e = em size):
// - Lines break at line feeds ("\r\n", "\n" or "\r"), and, unless NoWrap is set and the layout width is
//   bounded, where the next word (or character, for a word longer than the line) no longer fits.
// - Side padding: every line keeps e/6 free on its left and right, so wrapping happens at width - e/3
//   and a measured line is its text width plus e/3. There is no padding at the top or bottom.
//   Trailing spaces of a line are not measured and do not shift its alignment.
// - Line height: the family's line spacing * e / em height; the first baseline lies one cell ascent
//   below the top of the block.
// - Width or height 0 (or above 1e7) is unbounded: the block is as large as its text and Near, Center
//   and Far put its start, middle or end on the rectangle's corner coordinate (a huge size keeps the
//   start there). Lines are aligned within the layout width, or within the widest line when unbounded.
// - A bounded height keeps the lines whose top lies inside it (the first line always); the measured
//   height is capped at the layout height.
// - Glyph outlines are unhinted, from the installed face at the exact size; characters the face lacks
//   come from a fallback face. Bold on a face without a bold design thickens the outlines by e/24
//   (advances unchanged); italic on a face without an italic design is slanted by Qt. Underline and
//   strike-out are rectangles from the face's metrics.

#include <QTextLayout>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/gfx/font_family_impl.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/path.h"
#include "platform/gfx/string_format.h"

namespace kest::gfx {

class TextLayout {
 public:
  // False for a family that does not exist or an em size that is not a positive finite number.
  bool Run(std::u16string_view text, const FontFamily::Impl& family, int style, float emSize, const RectF& layout,
           const StringFormat& format);

  RectF Measured() const { return measured_; }
  int LineCount() const { return int(lines_.size()); }
  // Bounds of the laid-out characters first .. first + length - 1; {0,0,0,0} when none lays out.
  RectF RangeBounds(int first, int length) const;
  // Appends the glyph outlines (and underline / strike-out rectangles) as closed figures.
  void AppendOutline(Path& path) const;

 private:
  struct Line {
    int paragraph = 0;
    int qtLine = 0;
    int start = 0;  // in the whole text
    int length = 0;
    double origin = 0;    // layout x of the line's first character
    double textLeft = 0;  // world x where the text starts
    double top = 0;
    double width = 0;  // world width of the text
  };

  std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
  std::vector<int> paragraphStart_;
  std::vector<Line> lines_;
  RectF measured_;
  double scale_ = 1;  // world units per layout unit
  double ascent_ = 0;
  double lineHeight_ = 0;
  FaceMetrics metrics_;
  double emSize_ = 0;
  int style_ = 0;
};

}  // namespace kest::gfx
