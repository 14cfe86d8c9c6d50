#pragma once
// The two printing routes, which bind a record member that cannot be read differently.

namespace orvane {

enum class BindRoute {
  kCommands,  // printer commands: a member that cannot be read leaves the element out, or prints the default
  kDrawing,   // drawn pages and bitmaps: such a member empties the text, which may then take the default
};

}  // namespace orvane
