#pragma once
// The constructor table: which element class each record code builds, from its framed record.

#include <cstdint>
#include <memory>

#include "engine/lfx/lfx_format.h"
#include "engine/lfx/lfx_frame.h"
#include "label/element/k_element.h"

namespace orvane::lfx {

struct BuildInput {
  int32_t dpi;                // the effective load resolution
  const LFXPageRecord& page;  // for the template resolution of barcode module widths
  const ElementFrame& frame;  // the record and its variable parts, all inside the buffer
};

// The element of a framed record; null when the record builds nothing (a path without points)
// or its code has no element class here yet, which the loader treats like an unknown code.
std::unique_ptr<KElement> BuildElement(const BuildInput& input);

}  // namespace orvane::lfx
