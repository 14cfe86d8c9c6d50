/*
 * Locates a record and its variable parts as spans over the file buffer. The fixed record is
 * framed first, because the lengths and counts of everything after it are read from it; the layout
 * then selects tails, table or points. Parts lie back to back, so a 64-bit cursor moves past each
 * one taken, and the first part that does not fit ends the framing with false.
 */
#include "engine/lfx/lfx_frame.h"

namespace orvane::lfx {

namespace {

// Takes `length` bytes at `cursor` (nothing for a length below 1) and moves the cursor on.
bool TakeBytes(const LfxBytes& file, int64_t& cursor, int64_t length, ByteSpan& out) {
  out = ByteSpan{};
  if (length < 1) return true;
  if (!file.Span(cursor, length, out)) return false;
  cursor += length;
  return true;
}

bool FrameTails(const LfxBytes& file, int64_t cursor, const RecordLayout& layout,
                ElementFrame& frame) {
  for (int i = 0; i < layout.tailCount; ++i) {
    // A length of 0 or less takes no bytes, so the next tail starts at the same place. For a text
    // record at 1000 with lengths 10, 0 and 5, the first tail starts at 1512 and the third at
    // 1522.
    int32_t length = ReadInt32Le(frame.record.data + layout.tailLengthOffsets[i]);
    if (!TakeBytes(file, cursor, length, frame.tails[i])) return false;
  }
  return true;
}

bool FrameTable(const LfxBytes& file, int64_t cursor, ElementFrame& frame) {
  frame.rows = ReadInt32Le(frame.record.data + kTableRows);
  frame.columns = ReadInt32Le(frame.record.data + kTableColumns);
  // Sizes use counts clamped to 0, while the frame keeps the stored ones. Without the clamp, -2
  // rows and -3 columns would multiply to 6 cells. With 3 rows and 2 columns the arrays take 12, 8
  // and 72 bytes.
  int64_t rows = frame.rows > 0 ? frame.rows : 0;
  int64_t columns = frame.columns > 0 ? frame.columns : 0;
  if (!TakeBytes(file, cursor, rows * kTableSizeBytes, frame.rowHeights)) return false;
  if (!TakeBytes(file, cursor, columns * kTableSizeBytes, frame.columnWidths)) return false;
  // Both arrays fit the buffer by now, so each count is below 2^29 and the product cannot wrap.
  return TakeBytes(file, cursor, rows * columns * kTableCellBytes, frame.cells);
}

bool FramePoints(const LfxBytes& file, int64_t cursor, ElementFrame& frame) {
  frame.pointCount = ReadInt32Le(frame.record.data + kPathPointCount);
  if (frame.pointCount < 1) return true;
  // Widening comes before the multiplication: 200000000 points need 2400000000 bytes, more than an
  // int32 holds.
  return TakeBytes(file, cursor, int64_t{frame.pointCount} * kPathPointBytes, frame.points);
}

}  // namespace

bool FrameElementRecord(const LfxBytes& file, int32_t offset, const RecordLayout& layout,
                        ElementFrame& frame) {
  // Callers may reuse one frame for many records, so spans and counts of the previous one are
  // cleared first.
  frame = ElementFrame{};
  frame.code = layout.code;
  if (!file.Span(offset, layout.recordSize, frame.record)) return false;
  int64_t cursor = int64_t{offset} + layout.recordSize;
  switch (layout.extra) {
    case RecordExtra::kTails:
      return FrameTails(file, cursor, layout, frame);
    case RecordExtra::kTable:
      return FrameTable(file, cursor, frame);
    case RecordExtra::kPoints:
      return FramePoints(file, cursor, frame);
  }
  return false;
}

}  // namespace orvane::lfx
