/*
 * Walks the template from header to element records, and each step relies on the one before it.
 * The header check makes the fixed part readable, the page record gives the block lengths, and
 * these locate the index whose entries are then framed. The loader repeats the framing later with
 * the same index and layouts.
 */
#include "engine/lfx/lfx_template_check.h"

#include <cstring>

#include "engine/lfx/lfx_frame.h"
#include "engine/lfx/lfx_record_layout.h"

namespace orvane::lfx {

namespace {

bool HeaderIsSound(const uint8_t* data, int32_t length) {
  // The null and length tests must come first: with at least 208 bytes, the header and the whole
  // page record can be read directly. The stored total must equal the buffer length, so trailing
  // bytes also count as damage.
  return data != nullptr && length >= kBlocksOffset && std::memcmp(data, "LFX", 3) == 0 &&
         ReadInt32Le(data + kHeaderTotalLength) == length;
}

// Every listed record the index names must frame inside the buffer; unknown codes are not read.
bool IndexIsSound(const LfxBytes& file, const TemplateBlocks& blocks) {
  ElementFrame frame;
  for (int32_t i = 0; i < blocks.elementCount; ++i) {
    IndexEntry entry = IndexEntryAt(file, blocks, i);
    const RecordLayout* layout = FindRecordLayout(entry.code);
    if (layout != nullptr && !FrameElementRecord(file, entry.offset, *layout, frame)) return false;
  }
  return true;
}

}  // namespace

TemplateCheck CheckTemplate(const uint8_t* data, int32_t length, LFXPageRecord& page,
                            TemplateBlocks& blocks) {
  if (!HeaderIsSound(data, length)) return TemplateCheck::kDamaged;
  if (ReadInt32Le(data + kHeaderVersion) < kMinimumVersion) return TemplateCheck::kVersionTooOld;
  // From here on the caller's page is overwritten, even if a later step reports damage.
  std::memcpy(page.bytes.data(), data + kPageRecordOffset, kPageRecordSize);

  LfxBytes file(data, static_cast<size_t>(length));
  blocks = TemplateBlocks{};
  // The position is 64-bit, so adding large stored lengths cannot wrap. A reserved block of 40
  // bytes and an RFID block of 100 put the index at 208 + 40 + 100 = 348.
  int64_t position = kBlocksOffset;
  if (page.ReservedLength() > 0) position += page.ReservedLength();
  int32_t rfidLength = page.RfidLength();
  if (rfidLength > 0) {
    if (!file.Span(position, rfidLength, blocks.rfid)) return TemplateCheck::kDamaged;
    position += rfidLength;
  }
  int32_t count = page.ElementCount();
  if (count > 0) {
    if (!file.Contains(position, int64_t{count} * kIndexEntrySize)) return TemplateCheck::kDamaged;
    blocks.indexOffset = position;
    blocks.elementCount = count;
  }
  return IndexIsSound(file, blocks) ? TemplateCheck::kOk : TemplateCheck::kDamaged;
}

IndexEntry IndexEntryAt(const LfxBytes& file, const TemplateBlocks& blocks, int32_t i) {
  // The index must be from 0 to elementCount - 1, the range CheckTemplate tested. With the index
  // at 348, entry 2 has its offset at 364 and its code at 368.
  int64_t at = blocks.indexOffset + int64_t{i} * kIndexEntrySize;
  IndexEntry entry{};
  file.Int32At(at, entry.offset);
  file.Int32At(at + 4, entry.code);
  return entry;
}

}  // namespace orvane::lfx
