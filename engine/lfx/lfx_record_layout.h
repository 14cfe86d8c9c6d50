#pragma once
// Size of each element record the loader reads and where its variable parts follow.

#include <cstdint>

namespace orvane::lfx {

enum class RecordExtra {
  kTails,   // UTF-8 tails whose int32 lengths are fields of the record
  kTable,   // row heights, column widths and cells sized by the row and column counts
  kPoints,  // 12-byte path points counted by a field of the record
};

constexpr int kMaxTails = 3;

struct RecordLayout {
  int32_t code;
  int32_t recordSize;
  RecordExtra extra;
  int tailCount;
  int32_t tailLengthOffsets[kMaxTails];
};

// Table fields.
constexpr int32_t kTableRows = 16;
constexpr int32_t kTableColumns = 20;
constexpr int32_t kTableSizeBytes = 4;
constexpr int32_t kTableCellBytes = 12;
// Path fields.
constexpr int32_t kPathPointCount = 32;
constexpr int32_t kPathPointBytes = 12;

// Null for a code the format does not list.
const RecordLayout* FindRecordLayout(int32_t code);

}  // namespace orvane::lfx
