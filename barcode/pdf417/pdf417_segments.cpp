// Division of the text into numeric, text and byte segments.
#include "barcode/pdf417/pdf417_encoder.h"

namespace BarcodeLib {
namespace {

constexpr int kMinNumericRun = 13;

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsTextByte(unsigned char c) { return (c >= 32 && c <= 126) || c == '\t' || c == '\n' || c == '\r'; }

int Length(const Pdf417Segment& segment) { return segment.end - segment.start; }

void MergeWithNext(std::vector<Pdf417Segment>& segments, int i) {
  segments[i].end = segments[i + 1].end;
  segments.erase(segments.begin() + i + 1);
}

// The first segment that `grows` accepts takes in each neighbour that `absorbs` accepts and keeps its type.
template <typename Grows, typename Absorbs>
bool MergeNeighbours(std::vector<Pdf417Segment>& segments, Grows grows, Absorbs absorbs) {
  for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
    if (!grows(segments[i])) continue;
    const char type = segments[i].type;
    bool merged = false;
    if (i > 0 && absorbs(segments[i - 1])) {
      MergeWithNext(segments, i - 1);
      --i;
      merged = true;
    }
    if (i + 1 < static_cast<int>(segments.size()) && absorbs(segments[i + 1])) {
      MergeWithNext(segments, i);
      merged = true;
    }
    if (merged) {
      segments[i].type = type;
      return true;
    }
  }
  return false;
}

// A text segment of 5 or more bytes takes in text neighbours and single bytes.
bool MergeIntoLongText(std::vector<Pdf417Segment>& segments) {
  return MergeNeighbours(
      segments, [](const Pdf417Segment& s) { return s.type == 'T' && Length(s) >= 5; },
      [](const Pdf417Segment& s) { return s.type == 'T' || (s.type == 'B' && Length(s) == 1); });
}

// A byte segment takes in byte neighbours and text neighbours shorter than 5 bytes.
bool MergeIntoBytes(std::vector<Pdf417Segment>& segments) {
  return MergeNeighbours(
      segments, [](const Pdf417Segment& s) { return s.type == 'B'; },
      [](const Pdf417Segment& s) { return s.type == 'B' || (s.type == 'T' && Length(s) < 5); });
}

// A single byte between two text segments of 3 or more bytes together joins them.
bool MergeSingleBytesIntoText(std::vector<Pdf417Segment>& segments) {
  for (int i = 1; i + 1 < static_cast<int>(segments.size()); ++i) {
    if (segments[i].type == 'B' && Length(segments[i]) == 1 && segments[i - 1].type == 'T' &&
        segments[i + 1].type == 'T' && Length(segments[i - 1]) + Length(segments[i + 1]) >= 3) {
      MergeWithNext(segments, i - 1);
      MergeWithNext(segments, i - 1);
      return true;
    }
  }
  return false;
}

}  // namespace

// Maximal runs of text bytes and of other bytes.
void Pdf417Encoder::AddStretch(int start, int end) {
  for (int i = start; i < end;) {
    const bool isText = IsTextByte(bytes()[i]);
    int j = i + 1;
    while (j < end && IsTextByte(bytes()[j]) == isText) ++j;
    segments_.push_back({isText ? 'T' : 'B', i, j});
    i = j;
  }
}

void Pdf417Encoder::SplitSegments() {
  const int length = textLength;
  int stretchStart = 0;
  for (int i = 0; i < length;) {
    if (!IsDigit(bytes()[i])) {
      ++i;
      continue;
    }
    int j = i + 1;
    while (j < length && IsDigit(bytes()[j])) ++j;
    if (j - i >= kMinNumericRun) {
      AddStretch(stretchStart, i);
      segments_.push_back({'N', i, j});
      stretchStart = j;
    }
    i = j;
  }
  AddStretch(stretchStart, length);

  while (MergeSingleBytesIntoText(segments_)) {
  }
  while (MergeIntoLongText(segments_)) {
  }
  while (MergeIntoBytes(segments_)) {
  }

  if (segments_.size() == 1 && segments_[0].type == 'T' && Length(segments_[0]) >= 8) {
    bool allDigits = true;
    for (int i = segments_[0].start; i < segments_[0].end && allDigits; ++i) allDigits = IsDigit(bytes()[i]);
    if (allDigits) segments_[0].type = 'N';
  }
}

}  // namespace BarcodeLib
