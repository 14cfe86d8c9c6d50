#pragma once
// The texts that follow a record, as the element constructors take them.

#include <string>

#include "engine/lfx/lfx_frame.h"

namespace orvane::lfx {

// Tail `index` (0-based) converted from UTF-8; empty when the tail is absent.
std::u16string TailText(const ElementFrame& frame, int index);

// The data-source rules (tail 2 of the text, barcode and grid records), empty when the element
// is bound to a copy variable: such an element takes no rules, though its tail is still passed over.
std::u16string DataSourceListTail(const ElementFrame& frame);

}  // namespace orvane::lfx
