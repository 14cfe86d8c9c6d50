#pragma once
// string.find, string.match, string.gmatch and string.gsub with Lua's pattern language, whose
// matching steps count against the sandbox's instruction limit (the library's own matcher runs
// outside the count hook, so a backtracking pattern could run for ever).

#include <lua.hpp>

namespace orvane {

// Replaces the four functions in the string table on the top of the stack.
void InstallCountedPatterns(lua_State* L);

}  // namespace orvane
