#pragma once
// One element of a record: bound by the rules of its kind and, when it prints, handed to the
// encoder operation of its kind or drawn. An element whose kind is unknown, or whose object is
// not of the class its kind names, is passed over.

#include <json/value.h>

#include "engine/binding/text_binding.h"
#include "label/element/k_element.h"

namespace kest::gfx {
class Graphics;
}  // namespace kest::gfx

namespace orvane {

class BaseEncoder;
class LuaData;

// What every element of one record shares: the flag, the record and the data store of its
// evaluations, in element order.
struct RecordCall {
  bool printDefault;
  BindRoute route;
  Json::Value& record;
  LuaData& store;
};

void EncodeElement(KElement& element, RecordCall& call, BaseEncoder& encoder);
void DrawElement(KElement& element, RecordCall& call, bool mono, kest::gfx::Graphics& graphics);

}  // namespace orvane
