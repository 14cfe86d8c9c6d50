/*
 * Opens a template in memory as paper and drawing elements. AcceptTemplate checks the bytes and
 * settles with the user whether to go on; only then is the page record read and each indexed
 * record framed and handed to ReadDrawingElement. The index in blocks and the framing both rest on
 * that check, so it has to stay first.
 */
#include "designview/reader/drawing_template_reader.h"

#include <limits>
#include <string>
#include <string_view>

#include "designview/element/d_element.h"
#include "designview/element/d_paper.h"
#include "designview/reader/data_source_defaults.h"
#include "designview/reader/page_record.h"
#include "engine/lfx/lfx_format.h"
#include "engine/lfx/lfx_frame.h"
#include "engine/lfx/lfx_record_layout.h"
#include "engine/lfx/lfx_template_check.h"
#include "label/call/print_call.h"
#include "platform/window/program_message_boxes.h"

namespace orvane {

namespace {

constexpr int32_t kNewerVersion = 10;

// The template as the loader checks it; false after telling the user why it is not opened.
bool AcceptTemplate(const uint8_t* data, size_t length, LFXPageRecord& page, lfx::TemplateBlocks& blocks,
                    kest::window::MessageBoxes& messageBoxes) {
  // A length beyond int32_t is passed as 0, since narrowing it could give a wrong but plausible
  // length.
  const int32_t checkedLength =
      length <= size_t(std::numeric_limits<int32_t>::max()) ? int32_t(length) : 0;
  switch (lfx::CheckTemplate(data, checkedLength, page, blocks)) {
    case lfx::TemplateCheck::kDamaged:
      messageBoxes.ShowNotice(kLabelDamagedText);
      return false;
    case lfx::TemplateCheck::kVersionTooOld:
      messageBoxes.ShowNotice(kLabelVersionTooOldText);
      return false;
    case lfx::TemplateCheck::kOk:
      break;
  }
  // Read only once the check has passed, so that the header field is known to be there. Version 10
  // already asks; a No refuses the template.
  if (ReadInt32Le(data + lfx::kHeaderVersion) >= kNewerVersion)
    return messageBoxes.AskYesNo(kLabelVersionTooNewQuestion);
  return true;
}

// The block's text up to its first NUL.
std::string BlockText(const lfx::ByteSpan& block) {
  if (block.empty()) return {};
  const std::string_view bytes(block.chars(), block.size);
  // Without a NUL, find gives npos and substr keeps the whole block; the bytes "AB\0C" give "AB".
  return std::string(bytes.substr(0, bytes.find('\0')));
}

}  // namespace

bool ReadLfxLabel(const uint8_t* data, size_t length, DPaper& paper, DElementMap& elements, DrawingStore& store,
                  kest::window::MessageBoxes& messageBoxes) {
  LFXPageRecord page;
  lfx::TemplateBlocks blocks;
  if (!AcceptTemplate(data, length, page, blocks, messageBoxes)) return false;

  ReadPageRecord(page.bytes.data(), page.bytes.size(), paper);
  paper.rfidBlock = BlockText(blocks.rfid);
  if (blocks.elementCount < 1) return true;

  const lfx::LfxBytes file(data, length);
  // Built from the whole index before any element is read, so that a format can use the default of
  // a record that comes later.
  const Json::Value defaults = BuildDataSourceDefaults(file, blocks);
  DrawingReadTarget target{paper, store, defaults};
  // Formats may run label scripts: the whole read, evaluated against one record of defaults, spends at
  // most what one record of a print call may.
  PrintDropReport drops;
  PrintCallScope call(drops);
  for (int32_t i = 0; i < blocks.elementCount; ++i) {
    const lfx::IndexEntry entry = lfx::IndexEntryAt(file, blocks, i);
    const lfx::RecordLayout* layout = lfx::FindRecordLayout(entry.code);
    lfx::ElementFrame frame;
    // A record without a layout, or one that cannot be framed, is skipped and the rest of the
    // label still opens.
    if (layout == nullptr || !lfx::FrameElementRecord(file, entry.offset, *layout, frame)) continue;
    std::unique_ptr<DElement> element = ReadDrawingElement(frame, target);
    // No reader made an element of this record; it is dropped without a message.
    if (element == nullptr) continue;
    const int32_t id = element->GetId();
    elements.emplace(id, std::move(element));
  }
  return true;
}

}  // namespace orvane
