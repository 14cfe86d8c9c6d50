// LFXContext::LoadTemplate: a checked template becomes the page, the RFID content, the
// elements and the key and flow names of the context.

#include "engine/context/lfx_context.h"
#include "engine/lfx/lfx_element_builders.h"
#include "engine/lfx/lfx_element_names.h"
#include "engine/lfx/lfx_frame.h"
#include "engine/lfx/lfx_record_layout.h"
#include "engine/lfx/lfx_template_check.h"

namespace orvane {

namespace {

constexpr char16_t kDamagedText[] = u"加载失败：LFX文件已损坏！";
constexpr char16_t kVersionText[] = u"加载失败：LFX版本不兼容！";

}  // namespace

int32_t LFXContext::LoadTemplate(const uint8_t* data, int32_t length, int32_t loadDpi,
                                 int32_t initParamsFlag) {
  Reset();
  LFXPageRecord page;
  lfx::TemplateBlocks blocks;
  switch (lfx::CheckTemplate(data, length, page, blocks)) {
    case lfx::TemplateCheck::kDamaged:
      return Fail(-1, kDamagedText);
    case lfx::TemplateCheck::kVersionTooOld:
      return Fail(-2, kVersionText);
    case lfx::TemplateCheck::kOk:
      break;
  }

  dpi = loadDpi >= 1 ? loadDpi : page.TemplateDpi();
  initParams = initParamsFlag;
  paper.Load(dpi, page.bytes.data(), page.bytes.size());
  paper.rotation = page.Rotation() % 360;
  if (!blocks.rfid.empty())
    ParseRfidContent(blocks.rfid.chars(), static_cast<int32_t>(blocks.rfid.size), rfid);

  lfx::LfxBytes file(data, static_cast<size_t>(length));
  for (int32_t i = 0; i < blocks.elementCount; ++i) {
    lfx::IndexEntry entry = lfx::IndexEntryAt(file, blocks, i);
    const lfx::RecordLayout* layout = lfx::FindRecordLayout(entry.code);
    lfx::ElementFrame frame;
    if (layout == nullptr || !lfx::FrameElementRecord(file, entry.offset, *layout, frame)) continue;
    if (std::unique_ptr<KElement> element = lfx::BuildElement({dpi, page, frame}))
      elements.push_back(std::move(element));
    // From the record itself, so a key or flow field counts whether or not its class is built.
    lfx::RegisterElementNames(frame, keyNames, flowIds, flowSources);
  }

  pageRecord = page;
  status = 0;
  message.clear();
  return 0;
}

}  // namespace orvane
