// Segmentation of the data into numeric, alphanumeric and byte segments, and the data bit stream.
#include <cstring>

#include "barcode/qr/qr_encoder.h"

namespace BarcodeLib {
namespace {

// Limit of the buffer, not of a version; Encode compares the bit count with each version's
// capacity afterwards.
constexpr int kMaxDataBits = kQrMaxDataCodewords * 8;

// Value of a byte in the alphanumeric set, or -1.
int AlphanumericValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  static constexpr char kSymbols[] = " $%*+-./:";
  for (int i = 0; kSymbols[i] != '\0'; ++i)
    if (kSymbols[i] == c) return 36 + i;
  return -1;
}

// Digits also belong to the alphanumeric set, so they are tested first to get the denser numeric
// mode.
QrMode ClassOf(unsigned char c) {
  if (c >= '0' && c <= '9') return kQrNumeric;
  return AlphanumericValue(c) >= 0 ? kQrAlphanumeric : kQrByte;
}

}  // namespace

// Predicts what WriteSegments will emit, so the merges can compare costs without writing. Eight
// digits take 2 x 10 + 7 = 27 data bits, five alphanumeric characters 2 x 11 + 6 = 28, both plus
// the header. The group matters because the width of the count field depends on it.
int QrSegmentBits(int mode, int length, int group) {
  int bits = 4 + QrCountBits(mode, group);
  switch (mode) {
    case kQrNumeric:
      bits += 10 * (length / 3) + (length % 3 == 1 ? 4 : length % 3 == 2 ? 7 : 0);
      break;
    case kQrAlphanumeric:
      bits += 11 * (length / 2) + 6 * (length % 2);
      break;
    default:
      bits += 8 * length;
      break;
  }
  return bits;
}

int QrEncoder::SegmentBits(int index, int group) const {
  return QrSegmentBits(segmentModes[index], segmentLengths[index], group);
}

// Drops the entry but not its bytes: the caller must add its length to a neighbour. The lengths
// must keep adding up to the input length, since WriteSegments finds each segment's data by
// summing them.
void QrEncoder::RemoveSegment(int index) {
  for (int i = index; i + 1 < segmentCount; ++i) {
    segmentModes[i] = segmentModes[i + 1];
    segmentLengths[i] = segmentLengths[i + 1];
  }
  --segmentCount;
}

// One segment per run of bytes of one class. length <= kQrMaxInputBytes, so the runs fit the arrays.
void QrEncoder::SplitIntoRuns(const char* bytes, int length) {
  segmentCount = 0;
  for (int i = 0; i < length; ++i) {
    const QrMode mode = ClassOf(static_cast<unsigned char>(bytes[i]));
    if (segmentCount > 0 && segmentModes[segmentCount - 1] == mode) {
      ++segmentLengths[segmentCount - 1];
    } else {
      segmentModes[segmentCount] = mode;
      segmentLengths[segmentCount] = 1;
      ++segmentCount;
    }
  }
}

// Joins numeric and alphanumeric neighbours where one alphanumeric segment (or a byte neighbour) is shorter.
void QrEncoder::MergeNumericAlphanumeric(int group) {
  int i = 0;
  while (i < segmentCount - 1) {
    const int a = segmentModes[i];
    const int b = segmentModes[i + 1];
    const bool mixedPair = (a == kQrAlphanumeric && b == kQrNumeric) || (a == kQrNumeric && b == kQrAlphanumeric);
    if (!mixedPair) {
      ++i;
      continue;
    }
    // For "A1" in group 0 the separate segments cost 19 + 18 = 37 bits and the joined one 4 + 9 +
    // 11 = 24, so they join. A tie leaves the pair split.
    const int src = SegmentBits(i, group) + SegmentBits(i + 1, group);
    const int dst = QrSegmentBits(kQrAlphanumeric, segmentLengths[i] + segmentLengths[i + 1], group);
    if (src <= dst) {
      ++i;
      continue;
    }
    // Alternative to joining the pair: the byte segment before it swallows the first half, which
    // saves a header. Zero marks the alternative as absent or dearer than joining.
    int front = 0;
    if (i > 0 && segmentModes[i - 1] == kQrByte) {
      front = QrSegmentBits(kQrByte, segmentLengths[i - 1] + segmentLengths[i], group) + SegmentBits(i + 1, group);
      if (front > dst + QrSegmentBits(kQrByte, segmentLengths[i - 1], group)) front = 0;
    }
    // The mirror case, in which the byte segment after the pair swallows its second half.
    int behind = 0;
    if (i + 2 < segmentCount && segmentModes[i + 2] == kQrByte) {
      behind = SegmentBits(i, group) + QrSegmentBits(kQrByte, segmentLengths[i + 1] + segmentLengths[i + 2], group);
      if (behind > dst + QrSegmentBits(kQrByte, segmentLengths[i + 2], group)) behind = 0;
    }
    const bool useFront = front != 0 && (behind == 0 || front < behind);
    const bool useBehind = behind != 0 && !useFront;
    if (useFront) {
      segmentLengths[i - 1] += segmentLengths[i];
      RemoveSegment(i);
    } else if (useBehind) {
      segmentModes[i + 1] = kQrByte;
      segmentLengths[i + 1] += segmentLengths[i + 2];
      RemoveSegment(i + 2);
    } else {
      // Alphanumeric segments on either side are taken in as well; left alone, they would stand
      // next to the new one and pay for a second header.
      if (i + 2 < segmentCount && segmentModes[i + 2] == kQrAlphanumeric) {
        segmentLengths[i + 1] += segmentLengths[i + 2];
        RemoveSegment(i + 2);
      }
      segmentModes[i] = kQrAlphanumeric;
      segmentLengths[i] += segmentLengths[i + 1];
      RemoveSegment(i + 1);
      if (i > 0 && segmentModes[i - 1] == kQrAlphanumeric) {
        segmentLengths[i - 1] += segmentLengths[i];
        RemoveSegment(i);
      }
    }
  }
}

// Joins neighbours into byte segments where that is shorter, counting the headers saved beside byte neighbours.
void QrEncoder::MergeIntoBytes(int group) {
  const int byteHeader = 4 + QrCountBits(kQrByte, group);
  int i = 0;
  while (i < segmentCount - 1) {
    const int src = SegmentBits(i, group) + SegmentBits(i + 1, group);
    // In group 0, with no further byte segment beside them, two digits and five bytes cost 21 + 52
    // = 73 bits apart and 68 joined, so they join. With three digits both ways cost 76 and the
    // pair stays.
    int dst = QrSegmentBits(kQrByte, segmentLengths[i] + segmentLengths[i + 1], group);
    if (i > 0 && segmentModes[i - 1] == kQrByte) dst -= byteHeader;
    if (i + 2 < segmentCount && segmentModes[i + 2] == kQrByte) dst -= byteHeader;
    if (dst >= src) {
      ++i;
      continue;
    }
    if (i > 0 && segmentModes[i - 1] == kQrByte) {
      segmentLengths[i - 1] += segmentLengths[i];
      RemoveSegment(i);
      // The pair's first half now lies in the previous segment, so i moves back to it and i + 1 is
      // again the second half.
      --i;
    }
    if (i + 2 < segmentCount && segmentModes[i + 2] == kQrByte) {
      segmentLengths[i + 1] += segmentLengths[i + 2];
      RemoveSegment(i + 2);
    }
    segmentModes[i] = kQrByte;
    segmentLengths[i] += segmentLengths[i + 1];
    RemoveSegment(i + 1);
    // The grown byte segment may now make joining the segment before it worthwhile, so that pair
    // is weighed again. Every join removes a segment, so the loop ends.
    if (i > 0) --i;
  }
}

// Writes the low n bits of value, highest first, and returns the next position, or -1 when they do
// not fit. A negative position is passed on as -1, so callers can chain calls and test only the
// last result. Zero bits are written too, replacing whatever the buffer held.
int QrEncoder::AppendBits(int position, uint32_t value, int n) {
  if (position < 0 || position + n > kMaxDataBits) return -1;
  for (int k = n - 1; k >= 0; --k, ++position) {
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (position & 7));
    if ((value >> k) & 1)
      dataBuffer[position >> 3] |= bit;
    else
      dataBuffer[position >> 3] &= static_cast<uint8_t>(~bit);
  }
  return position;
}

void QrEncoder::WriteSegments(const char* bytes, int group) {
  int position = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes);
  for (int s = 0; s < segmentCount; ++s) {
    const int mode = segmentModes[s];
    const int length = segmentLengths[s];
    // The mode indicator is one set bit, 1, 2 or 4, so it depends on the numeric values of QrMode.
    position = AppendBits(position, 1u << mode, 4);
    position = AppendBits(position, static_cast<uint32_t>(length), QrCountBits(mode, group));
    int i = 0;
    switch (mode) {
      case kQrNumeric:
        for (; i + 3 <= length; i += 3)
          position = AppendBits(position, (data[i] - '0') * 100 + (data[i + 1] - '0') * 10 + (data[i + 2] - '0'), 10);
        if (length - i == 2) position = AppendBits(position, (data[i] - '0') * 10 + (data[i + 1] - '0'), 7);
        if (length - i == 1) position = AppendBits(position, data[i] - '0', 4);
        break;
      // Only digits and alphanumeric runs are ever joined into this mode, so AlphanumericValue
      // cannot give -1 here. "AC" becomes 10 * 45 + 12 = 462 in 11 bits.
      case kQrAlphanumeric:
        for (; i + 2 <= length; i += 2)
          position = AppendBits(position, AlphanumericValue(data[i]) * 45 + AlphanumericValue(data[i + 1]), 11);
        if (length - i == 1) position = AppendBits(position, AlphanumericValue(data[i]), 6);
        break;
      default:
        for (; i < length; ++i) position = AppendBits(position, data[i], 8);
        break;
    }
    if (position < 0) break;
    data += length;
  }
  bitCount = position;
}

// Starts again from the bytes for each group, because other count widths can make other merges pay
// off. Byte merging comes second so that it weighs the alphanumeric segments already joined. False
// means the buffer overflowed.
bool QrEncoder::BuildBitStream(const char* bytes, int length, int group) {
  SplitIntoRuns(bytes, length);
  MergeNumericAlphanumeric(group);
  MergeIntoBytes(group);
  dataBuffer.fill(0);
  WriteSegments(bytes, group);
  return bitCount >= 0;
}

}  // namespace BarcodeLib
