#pragma once
// Binding one print record into a 2D symbol element.

#include <json/value.h>

#include "engine/binding/barcode_binding.h"
#include "label/barcode/k_barcode_2d.h"

namespace orvane {

// As BindBarcode, with GS separators between GS1 elements and without a text check: true when the
// element has a text to print in a symbology a builder knows.
bool BindBarcode2D(KBarcode2D& symbol, LuaData* store, const Json::Value& record, bool printDefaultValues,
                   BindRoute route);

}  // namespace orvane
