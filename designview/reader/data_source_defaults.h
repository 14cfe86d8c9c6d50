#pragma once
// The defaults a freshly read label evaluates its formats against: one member per data source of
// the text, 1D-barcode and 2D-symbol records, in index order, then the page seeds.

#include <json/value.h>

#include "engine/lfx/lfx_bytes.h"
#include "engine/lfx/lfx_template_check.h"

namespace orvane {

// An object whose member named by each record's data source holds that record's default-text block
// (the whole block, as a string; "" without one); a later record of the same name replaces an earlier
// one and records without a name are passed over. Then "$页码$" is 1 and "$总页数$" 100 (integers),
// whatever the records said. The index must be one that CheckTemplate accepted.
Json::Value BuildDataSourceDefaults(const lfx::LfxBytes& file, const lfx::TemplateBlocks& blocks);

}  // namespace orvane
