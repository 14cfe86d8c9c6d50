#pragma once
// The packed raster of the IPL graphic: lines of dots as run codes, literal groups and repeats.

#include <cstdint>
#include <vector>

namespace orvane {

class RasterLinePacker {
 public:
  // Largest value a count code holds.
  static constexpr int kMaxCount = 8191;

  // A line of one byte a dot, 0 white and nonzero black; a line equal to the previous one is held
  // back as a repeat. Nothing for a length of 0 or less.
  void AddLine(const uint8_t* line, int length);
  // The line as groups of 7 dots, then the end-of-line byte.
  void PutLiteral(const uint8_t* line, int length);
  // The previous line n more times (split into codes of at most kMaxCount).
  void FlushRepeat(int n);
  // 0x80 + v below 128, else 0x40 + v / 128 and 0x80 + v % 128; v within 0..kMaxCount.
  void PutCount(int v);
  void PutByte(uint8_t b) { output.push_back(b); }

  int repeatCount = 0;
  std::vector<uint8_t> previousLine;
  std::vector<uint8_t> output;
};

}  // namespace orvane
