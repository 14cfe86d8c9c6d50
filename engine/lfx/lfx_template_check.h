#pragma once
// Checks a whole template before anything is built from it: header, version, the blocks
// after the page record, the element index and every element record it lists.

#include <cstdint>

#include "engine/lfx/lfx_bytes.h"
#include "engine/lfx/lfx_format.h"

namespace orvane::lfx {

enum class TemplateCheck { kOk, kDamaged, kVersionTooOld };

struct TemplateBlocks {
  ByteSpan rfid;               // empty when the template has no RFID block
  int64_t indexOffset = 0;
  int32_t elementCount = 0;    // 0 when the count field is below 1
};

struct IndexEntry {
  int32_t offset;
  int32_t code;
};

// kOk when every part the loader reads lies inside the buffer; `page` and `blocks` are then set.
TemplateCheck CheckTemplate(const uint8_t* data, int32_t length, LFXPageRecord& page,
                            TemplateBlocks& blocks);

// Entry `i` of an index that CheckTemplate accepted.
IndexEntry IndexEntryAt(const LfxBytes& file, const TemplateBlocks& blocks, int32_t i);

}  // namespace orvane::lfx
