// Division of the text into numeric, text and byte segments.
#include "barcode/pdf417/pdf417_encoder.h"

namespace BarcodeLib {
namespace {

constexpr int kMinNumericRun = 13;

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsTextByte(unsigned char c) { return (c >= 32 && c <= 126) || c == '\t' || c == '\n' || c == '\r'; }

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

void Pdf417Encoder::MergeWithNext(int i) {
  segments_[i].end = segments_[i + 1].end;
  segments_.erase(segments_.begin() + i + 1);
}

// A single byte between two text segments of 3 or more bytes together joins them.
bool Pdf417Encoder::MergeSingleBytesIntoText() {
  for (int i = 1; i + 1 < static_cast<int>(segments_.size()); ++i) {
    if (segments_[i].type == 'B' && SegmentLength(i) == 1 && segments_[i - 1].type == 'T' &&
        segments_[i + 1].type == 'T' && SegmentLength(i - 1) + SegmentLength(i + 1) >= 3) {
      MergeWithNext(i - 1);
      MergeWithNext(i - 1);
      return true;
    }
  }
  return false;
}

// A text segment of 5 or more bytes takes in text neighbours and single bytes.
bool Pdf417Encoder::MergeIntoLongText() {
  auto absorbable = [this](int j) {
    return segments_[j].type == 'T' || (segments_[j].type == 'B' && SegmentLength(j) == 1);
  };
  for (int i = 0; i < static_cast<int>(segments_.size()); ++i) {
    if (segments_[i].type != 'T' || SegmentLength(i) < 5) continue;
    bool merged = false;
    if (i > 0 && absorbable(i - 1)) {
      MergeWithNext(i - 1);
      --i;
      merged = true;
    }
    if (i + 1 < static_cast<int>(segments_.size()) && absorbable(i + 1)) {
      MergeWithNext(i);
      merged = true;
    }
    if (merged) {
      segments_[i].type = 'T';
      return true;
    }
  }
  return false;
}

// A byte segment takes in byte neighbours and text neighbours shorter than 5 bytes.
bool Pdf417Encoder::MergeIntoBytes() {
  auto absorbable = [this](int j) {
    return segments_[j].type == 'B' || (segments_[j].type == 'T' && SegmentLength(j) < 5);
  };
  for (int i = 0; i < static_cast<int>(segments_.size()); ++i) {
    if (segments_[i].type != 'B') continue;
    bool merged = false;
    if (i > 0 && absorbable(i - 1)) {
      MergeWithNext(i - 1);
      --i;
      merged = true;
    }
    if (i + 1 < static_cast<int>(segments_.size()) && absorbable(i + 1)) {
      MergeWithNext(i);
      merged = true;
    }
    if (merged) {
      segments_[i].type = 'B';
      return true;
    }
  }
  return false;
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

  while (MergeSingleBytesIntoText()) {
  }
  while (MergeIntoLongText()) {
  }
  while (MergeIntoBytes()) {
  }

  if (segments_.size() == 1 && segments_[0].type == 'T' && SegmentLength(0) >= 8) {
    bool allDigits = true;
    for (int i = segments_[0].start; i < segments_[0].end && allDigits; ++i) allDigits = IsDigit(bytes()[i]);
    if (allDigits) segments_[0].type = 'N';
  }
}

}  // namespace BarcodeLib
