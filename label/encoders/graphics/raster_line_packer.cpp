/*
 * Codes a raster line by line into output. AddLine holds a line equal to the previous one back in
 * repeatCount; a different line first writes the held repeats, then goes out as runs if it has
 * few, or as literal groups. After the last line the caller has to flush the remaining repeats
 * itself.
 */
#include "label/encoders/graphics/raster_line_packer.h"

#include <algorithm>

namespace orvane {

namespace {

constexpr uint8_t kEndOfLine = 0x22;
constexpr uint8_t kRepeat = 0x24;
constexpr uint8_t kBlackRun = 0x25;
constexpr uint8_t kWhiteThenBlack = 0x26;
constexpr uint8_t kLiteral = 0x27;

struct Run {
  bool black;
  int length;
};

// The dots 1 1 0 0 0 give {black, 2}, {white, 3}. A positive length gives at least one run, which
// AddLine relies on when it reads runs[0].
std::vector<Run> SplitRuns(const uint8_t* line, int length) {
  std::vector<Run> runs;
  for (int i = 0; i < length; ++i) {
    const bool black = line[i] != 0;
    if (runs.empty() || runs.back().black != black)
      runs.push_back({black, 1});
    else
      ++runs.back().length;
  }
  return runs;
}

}  // namespace

void RasterLinePacker::PutCount(int v) {
  v = std::clamp(v, 0, kMaxCount);
  if (v < 128) {
    output.push_back(static_cast<uint8_t>(0x80 + v));
  } else {
    // 300 is written as 0x42 0xAC: 300 / 128 is 2 and the remainder is 44.
    output.push_back(static_cast<uint8_t>(0x40 + v / 128));
    output.push_back(static_cast<uint8_t>(0x80 + v % 128));
  }
}

void RasterLinePacker::FlushRepeat(int n) {
  while (n > 0) {
    const int part = std::min(n, kMaxCount);
    output.push_back(kRepeat);
    PutCount(part);
    n -= part;
  }
}

void RasterLinePacker::PutLiteral(const uint8_t* line, int length) {
  output.push_back(kLiteral);
  for (int start = 0; start < length; start += 7) {
    uint8_t bits = 0;
    // The first dot of a group takes the lowest bit, so 1 0 1 becomes 0x85; a short last group
    // leaves its upper dots white.
    for (int j = 0; j < 7 && start + j < length; ++j)
      if (line[start + j] != 0) bits |= static_cast<uint8_t>(1 << j);
    output.push_back(static_cast<uint8_t>(0x80 + bits));
  }
  output.push_back(kEndOfLine);
}

void RasterLinePacker::AddLine(const uint8_t* line, int length) {
  if (line == nullptr || length <= 0) return;
  if (!previousLine.empty() && static_cast<int>(previousLine.size()) == length &&
      std::equal(previousLine.begin(), previousLine.end(), line)) {
    ++repeatCount;
    return;
  }
  if (repeatCount > 0) {
    FlushRepeat(repeatCount);
    repeatCount = 0;
  }
  previousLine.assign(line, line + length);
  const std::vector<Run> runs = SplitRuns(line, length);
  const bool whiteFirst = !runs[0].black;
  if (runs.size() == 1 && whiteFirst) {
    output.push_back(kEndOfLine);
  } else if (runs.size() <= 2 && !whiteFirst) {
    // A white run after the black one is not written; the end-of-line byte follows at once.
    output.push_back(kBlackRun);
    PutCount(runs[0].length);
    output.push_back(kEndOfLine);
  } else if (runs.size() <= 3 && whiteFirst) {
    output.push_back(kWhiteThenBlack);
    PutCount(runs[0].length);
    PutCount(runs[1].length);
    output.push_back(kEndOfLine);
  } else {
    PutLiteral(line, length);
  }
}

}  // namespace orvane
