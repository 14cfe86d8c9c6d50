#pragma once
// Binding of one print record into a text element.

#include <json/value.h>

#include <cstddef>

#include "engine/binding/bind_route.h"

namespace orvane {

class KLabel;
class LuaData;

// The most UTF-16 units of display text an element takes from a record, its format or its
// template; the rest is cut off (a surrogate pair is never split). Far more than a label shows, and
// small enough that laying it out stays quick.
inline constexpr size_t kMaxElementTextLength = 16384;

// Sets the element's display text from the record: its format text evaluated when it has one and a
// format type, else the member named by its data-source name, else the fixed text stays. store is
// the data map shared by the elements of one call; null evaluates with a fresh one. printDefault
// puts the default text in place of a value that cannot be bound. True when the element prints.
bool BindTextElement(KLabel& label, LuaData* store, bool printDefault, const Json::Value& record, BindRoute route);

}  // namespace orvane
