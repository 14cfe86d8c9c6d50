#pragma once
// Values between JSON records, Lua and text. The push functions raise Lua errors (memory, a
// record nested deeper than the state takes): call them in protected mode.

#include <json/value.h>
#include <lua.hpp>

#include <new>
#include <string>

namespace orvane {

// One table of the members of object (none for another value); null members are not set.
void PushJsonObject(lua_State* L, const Json::Value& object);
// One table with the elements at the keys 0 to n - 1; null elements are not set.
void PushJsonArray(lua_State* L, const Json::Value& array);
// PushJsonObject, with the member `name` (when the record has it) set to the string text.
void PushJsonToLua(lua_State* L, const Json::Value& record, const char* name, const char* text);

// Host functions run between Lua frames, where a Lua error skips C++ destructors: while they
// hold C++ objects they only call Lua functions that cannot raise, or go through
// PushTextProtected.

inline constexpr size_t kLuaNumberTextSize = 64;

// A number as Lua writes it ("12", "1.5", "2.0", "1e+100"), independent of the locale; the length.
size_t LuaNumberText(lua_State* L, int idx, char (&buffer)[kLuaNumberTextSize]);

// The text of a string or number at idx, the slot unchanged; false for any other type. Never raises.
bool LuaValueText(lua_State* L, int idx, std::string& out);

// A number at idx is replaced by its text; true for a string or number. Raises only memory errors.
bool ToTextArgument(lua_State* L, int idx);

// Pushes text, or on a memory error the error object; false in that case (the caller raises
// it once its own C++ objects are gone).
bool PushTextProtected(lua_State* L, const std::string& text);

// Result of a guarded body that left an error object on the stack for the guard to raise.
inline constexpr int kRaiseErrorOnTop = -1;

// Runs body, which may hold C++ objects but must raise no Lua error, and returns its result count.
// An allocation failure inside it becomes a Lua memory error, raised once its objects are gone; a
// body that returns kRaiseErrorOnTop has the value on the top of the stack raised likewise.
template <typename Body>
int GuardedHostCall(lua_State* L, Body&& body) {
  int results = kRaiseErrorOnTop;
  bool outOfMemory = false;
  try {
    results = body();
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
  }
  if (outOfMemory) {
    lua_pushliteral(L, "not enough memory");
    return lua_error(L);
  }
  return results == kRaiseErrorOnTop ? lua_error(L) : results;
}

}  // namespace orvane
