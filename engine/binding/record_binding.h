#pragma once
// One record bound into the elements of a cell: each printable element handed to its encoder
// operation or drawn. Each counts the record as the template's next page first (NumberPage).

#include <json/value.h>

#include <cstdint>

#include "engine/lfx/loaded_template.h"

namespace kest::gfx {
class Graphics;
}  // namespace kest::gfx

namespace orvane {

class BaseEncoder;

// Counts the record as the next page and gives an object or null record the member "$页码$"
// unless it has one.
void NumberPage(LoadedTemplate& loaded, Json::Value& record);

// Binds the record and hands each printable element, moved by (dx, dy) dots for the call, to the
// encoder operation of its kind. printDefault: an element whose value cannot be bound prints its
// template default.
void EncodeRecordElements(LoadedTemplate& loaded, int32_t printDefault, Json::Value& record, BaseEncoder& encoder,
                          int32_t dx, int32_t dy);

// Binds the record and draws each printable element at its own position.
void DrawRecordElements(LoadedTemplate& loaded, int32_t printDefault, Json::Value& record,
                        kest::gfx::Graphics& graphics, bool mono);

}  // namespace orvane
