#pragma once
// Frames one element record: its fixed bytes and every variable part after it, all inside the buffer.

#include <array>
#include <cstdint>

#include "engine/lfx/lfx_bytes.h"
#include "engine/lfx/lfx_record_layout.h"

namespace orvane::lfx {

struct ElementFrame {
  int32_t code = 0;
  ByteSpan record;                       // the fixed record
  std::array<ByteSpan, kMaxTails> tails;  // absent tails are empty
  // Table: counts as stored and the three arrays (empty when their counts are below 1).
  int32_t rows = 0;
  int32_t columns = 0;
  ByteSpan rowHeights;
  ByteSpan columnWidths;
  ByteSpan cells;
  // Path: count as stored; the points are framed only when the count is 1 or more.
  int32_t pointCount = 0;
  ByteSpan points;
};

// False when any part of the record lies outside the buffer or a size field cannot be
// satisfied by it; nothing is allocated.
bool FrameElementRecord(const LfxBytes& file, int32_t offset, const RecordLayout& layout,
                        ElementFrame& frame);

}  // namespace orvane::lfx
