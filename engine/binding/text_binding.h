#pragma once
// Binding of one print record into a text element.

#include <json/value.h>

namespace orvane {

class KLabel;
class LuaData;

// The two printing routes bind a member found with an empty text differently.
enum class BindRoute {
  kCommands,  // a member that cannot be read leaves the element out, or prints the default text
  kDrawing,   // a member that cannot be read empties the text; an empty text may take the default
};

// Sets the element's display text from the record: its format text evaluated when it has one and a
// format type, else the member named by its data-source name, else the fixed text stays. store is
// the data map shared by the elements of one call; null evaluates with a fresh one. printDefault
// puts the default text in place of a value that cannot be bound. True when the element prints.
bool BindTextElement(KLabel& label, LuaData* store, bool printDefault, const Json::Value& record, BindRoute route);

}  // namespace orvane
