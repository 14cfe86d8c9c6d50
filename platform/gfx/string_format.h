#pragma once
// How text is arranged in its layout rectangle, for Path::AddString, MeasureString and
// MeasureCharacterRanges, which share one layout.
//
// Rules (world units; e = em size):
// - Lines break at line feeds ("\r\n", "\n" or "\r") and, when the layout width is bounded and NoWrap
//   is not set, where the next word (or character, for a word longer than the line) no longer fits.
// - Side padding: every line keeps e/6 free on its left and right, so wrapping happens at width - e/3
//   and a measured line is its text width plus e/3. There is no padding at the top or bottom.
//   Trailing spaces of a line are not measured and do not shift its alignment.
// - Line height: the family's line spacing * e / em height; the first baseline lies one cell ascent
//   below the top of the block.
// - A width or height of 0 or less (or above 1e7) is unbounded: the block is as large as its text and Near, Center
//   and Far put its start, middle or end on the rectangle's corner coordinate (a huge size keeps the
//   start there). Lines are aligned within the layout width, or within the widest line when unbounded.
// - A bounded height keeps the lines whose top lies inside it (the first line always); the measured
//   height is capped at the layout height.
// - Glyph outlines are unhinted, from the installed face at the exact size; characters the face lacks
//   come from a fallback face. Bold on a face without a bold design thickens the outlines by e/24
//   (advances unchanged); italic on a face without an italic design is slanted by Qt. Underline and
//   strike-out are rectangles from the face's metrics.

#include <vector>

#include "platform/gfx/status.h"

namespace kest::gfx {

enum class StringAlignment : int { Near = 0, Center = 1, Far = 2 };

namespace string_format_flags {
inline constexpr int kNoWrap = 0x1000;  // lines break only at line feeds
}  // namespace string_format_flags

struct CharacterRange {
  int first = 0;
  int length = 0;
};

class StringFormat {
 public:
  static constexpr int kMaxCharacterRanges = 32;

  // Flag bits other than kNoWrap are kept but change nothing.
  explicit StringFormat(int flags = 0) : flags_(flags) {}

  int Flags() const { return flags_; }
  void SetFlags(int flags) { flags_ = flags; }
  bool NoWrap() const { return (flags_ & string_format_flags::kNoWrap) != 0; }
  // Horizontal placement of each line.
  StringAlignment Alignment() const { return alignment_; }
  void SetAlignment(StringAlignment a) { alignment_ = a; }
  // Vertical placement of the block of lines.
  StringAlignment LineAlignment() const { return lineAlignment_; }
  void SetLineAlignment(StringAlignment a) { lineAlignment_ = a; }

  // More than kMaxCharacterRanges ranges: ValueOverflow, ranges unchanged.
  Status SetMeasurableCharacterRanges(const std::vector<CharacterRange>& ranges);
  const std::vector<CharacterRange>& MeasurableCharacterRanges() const { return ranges_; }

 private:
  int flags_;
  StringAlignment alignment_ = StringAlignment::Near;
  StringAlignment lineAlignment_ = StringAlignment::Near;
  std::vector<CharacterRange> ranges_;
};

}  // namespace kest::gfx
