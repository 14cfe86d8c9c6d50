#pragma once
// How text is arranged in its layout rectangle.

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
