/*
 * Collects the default texts of the records that bind data into one JSON object, against which the
 * reader then evaluates formats. It frames each record itself, because the object must be complete
 * before the first element is built.
 */
#include "designview/reader/data_source_defaults.h"

#include <string>

#include "common/text/text_convert.h"
#include "engine/lfx/lfx_element_names.h"
#include "engine/lfx/lfx_format.h"
#include "engine/lfx/lfx_frame.h"
#include "engine/lfx/lfx_record_layout.h"

namespace orvane {

namespace {

bool GivesDefault(int32_t code) {
  return code == lfx::kCodeText || code == lfx::kCodeBarcode || code == lfx::kCodeBarcode2D;
}

}  // namespace

Json::Value BuildDataSourceDefaults(const lfx::LfxBytes& file, const lfx::TemplateBlocks& blocks) {
  Json::Value defaults(Json::objectValue);
  std::string name;
  for (int32_t i = 0; i < blocks.elementCount; ++i) {
    const lfx::IndexEntry entry = lfx::IndexEntryAt(file, blocks, i);
    if (!GivesDefault(entry.code)) continue;
    lfx::ElementFrame frame;
    // The layout is used without a null test, so a code admitted by GivesDefault must have one.
    if (!lfx::FrameElementRecord(file, entry.offset, *lfx::FindRecordLayout(entry.code), frame)) continue;
    WideToUtf8(lfx::DataSourceNameOf(frame), name);
    if (name.empty()) continue;
    const lfx::ByteSpan& text = frame.tails[0];
    defaults[name] = text.empty() ? Json::Value("") : Json::Value(text.chars(), text.chars() + text.size);
  }
  // Set after the loop so that records of these names cannot override them.
  defaults["$页码$"] = 1;
  defaults["$总页数$"] = 100;
  return defaults;
}

}  // namespace orvane
