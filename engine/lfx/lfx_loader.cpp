#include "engine/lfx/lfx_loader.h"

#include "engine/lfx/lfx_copied_bytes.h"
#include "engine/lfx/lfx_element_builders.h"
#include "engine/lfx/lfx_element_names.h"
#include "engine/lfx/lfx_frame.h"
#include "engine/lfx/lfx_record_layout.h"
#include "engine/lfx/lfx_rfid_content.h"
#include "engine/lfx/lfx_template_check.h"
#include "label/call/print_call.h"
#include "platform/gfx/bitmap_allowance.h"

namespace orvane::lfx {

namespace {

constexpr char16_t kDamagedText[] = u"加载失败：LFX文件已损坏！";
constexpr char16_t kVersionText[] = u"加载失败：LFX版本不兼容！";

}  // namespace

PrintOutcome LoadTemplate(const uint8_t* data, int32_t length, int32_t loadDpi, LoadedTemplate& loaded) {
  LFXPageRecord page;
  TemplateBlocks blocks;
  switch (CheckTemplate(data, length, page, blocks)) {
    case TemplateCheck::kDamaged:
      return {-1, kDamagedText};
    case TemplateCheck::kVersionTooOld:
      return {-2, kVersionText};
    case TemplateCheck::kOk:
      break;
  }

  const int32_t dpi = loadDpi >= 1 ? loadDpi : page.TemplateDpi();
  loaded.dpi = dpi;
  loaded.paper.Load(dpi, page.bytes.data(), page.bytes.size());
  loaded.paper.rotation = page.Rotation() % 360;
  if (!blocks.rfid.empty())
    ParseRfidContent(blocks.rfid.chars(), static_cast<int32_t>(blocks.rfid.size), loaded.rfid);

  LfxBytes file(data, static_cast<size_t>(length));
  // The pictures decoded with the template (logos of 2D symbols) are kept with it: together they take
  // no more pixels than one bitmap of a print call.
  const int64_t picturePixels = DefaultPrintCallLimits().bitmapPixels;
  kest::gfx::BitmapAllowanceScope pictures({picturePixels, picturePixels});
  // An element whose texts, arrays or points share bytes with an earlier element's is skipped.
  CopiedBytes copied;
  for (int32_t i = 0; i < blocks.elementCount; ++i) {
    IndexEntry entry = IndexEntryAt(file, blocks, i);
    const RecordLayout* layout = FindRecordLayout(entry.code);
    ElementFrame frame;
    if (layout == nullptr || !FrameElementRecord(file, entry.offset, *layout, frame)) continue;
    if (!copied.Claim(frame)) continue;
    if (std::unique_ptr<KElement> element = BuildElement({dpi, page, frame}))
      loaded.elements.push_back(std::move(element));
    // From the record itself, so a key or flow field counts whether or not its class is built.
    RegisterElementNames(frame, loaded.keyNames, loaded.flowIds, loaded.flowSources);
  }

  loaded.pageRecord = page;
  return {};
}

}  // namespace orvane::lfx
