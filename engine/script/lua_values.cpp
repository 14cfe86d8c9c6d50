/*
 * Turns parsed JSON into Lua tables, and Lua numbers into text. The JSON entry points check the
 * outermost value and hand it to PushTable, which calls PushValue for its elements; PushValue goes
 * back to PushTable for a nested array or object, with the depth passed along. LuaNumberText is
 * the one number formatter, used by both LuaValueText and ToTextArgument. Nothing is kept between
 * calls: results travel on the Lua stack or in the caller's buffer or string.
 */
#include "engine/script/lua_values.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>

namespace orvane {

namespace {

// The outermost table has depth 0 and depth 100 still passes, so 101 tables can nest; one more
// raises an error, which bounds the C++ recursion.
constexpr int kMaxDepth = 100;

void PushTable(lua_State* L, const Json::Value& value, int depth);

void PushValue(lua_State* L, const Json::Value& value, int depth) {
  switch (value.type()) {
    case Json::intValue:
      lua_pushinteger(L, static_cast<lua_Integer>(value.asLargestInt()));
      break;
    case Json::uintValue: {
      // A value above the largest lua_Integer would turn negative in the cast, so it becomes a
      // float and may lose its low digits.
      const Json::LargestUInt v = value.asLargestUInt();
      if (v <= static_cast<Json::LargestUInt>(std::numeric_limits<lua_Integer>::max()))
        lua_pushinteger(L, static_cast<lua_Integer>(v));
      else
        lua_pushnumber(L, static_cast<lua_Number>(v));
      break;
    }
    case Json::realValue:
      lua_pushnumber(L, value.asDouble());
      break;
    case Json::stringValue: {
      const char* begin = nullptr;
      const char* end = nullptr;
      value.getString(&begin, &end);
      lua_pushlstring(L, begin, static_cast<size_t>(end - begin));
      break;
    }
    case Json::booleanValue:
      lua_pushboolean(L, value.asBool());
      break;
    case Json::arrayValue:
    case Json::objectValue:
      PushTable(L, value, depth + 1);
      break;
    case Json::nullValue:
      lua_pushnil(L);
      break;
  }
}

void PushTable(lua_State* L, const Json::Value& value, int depth) {
  if (depth > kMaxDepth) luaL_error(L, "record nested too deeply");
  // An object level holds its table, a key and a value at once, and they stay on the stack while
  // nested levels run, so every level reserves its own slots.
  luaL_checkstack(L, 3, "record nested too deeply");
  if (value.isArray()) {
    lua_createtable(L, static_cast<int>(value.size()), 0);
    for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
      if (value[i].isNull()) continue;
      PushValue(L, value[i], depth);
      // The JSON index is the key: [5,null,7] gives t[0] = 5 and t[2] = 7. ipairs starts at key 1,
      // so it does not see the first element.
      lua_rawseti(L, -2, static_cast<lua_Integer>(i));
    }
    return;
  }
  lua_newtable(L);
  if (!value.isObject()) return;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (it->isNull()) continue;
    const char* nameEnd = nullptr;
    const char* name = it.memberName(&nameEnd);
    lua_pushlstring(L, name, static_cast<size_t>(nameEnd - name));
    PushValue(L, *it, depth);
    lua_rawset(L, -3);
  }
}

}  // namespace

void PushJsonObject(lua_State* L, const Json::Value& object) {
  if (object.isObject())
    PushTable(L, object, 0);
  else
    lua_newtable(L);
}

void PushJsonArray(lua_State* L, const Json::Value& array) {
  if (array.isArray())
    PushTable(L, array, 0);
  else
    lua_newtable(L);
}

void PushJsonToLua(lua_State* L, const Json::Value& record, const char* name, const char* text) {
  PushJsonObject(L, record);
  if (name == nullptr || *name == '\0' || text == nullptr || !record.isObject()) return;
  // A member whose value is null is still found here, so it gets the text although PushTable left
  // it out.
  if (record.find(name, name + std::strlen(name)) == nullptr) return;
  lua_pushstring(L, text);
  lua_setfield(L, -2, name);
}

size_t LuaNumberText(lua_State* L, int idx, char (&buffer)[kLuaNumberTextSize]) {
  std::to_chars_result result;
  const bool integer = lua_isinteger(L, idx) != 0;
  if (integer) {
    result = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<long long>(lua_tointeger(L, idx)));
  } else {
    // Lua's "%.14g", plus ".0" when the text looks like an integer.
    result = std::to_chars(buffer, buffer + sizeof(buffer) - 2, static_cast<double>(lua_tonumber(L, idx)),
                           std::chars_format::general, 14);
  }
  // The result is not null-terminated; callers must use the returned length.
  size_t length = static_cast<size_t>(result.ptr - buffer);
  const std::string_view text(buffer, length);
  // 2.0 is first written as "2" and becomes "2.0", in the two bytes held back above. "1.5",
  // "1e+100" and "inf" contain other characters and stay as they are.
  if (!integer && text.find_first_not_of("-0123456789") == std::string_view::npos) {
    buffer[length++] = '.';
    buffer[length++] = '0';
  }
  return length;
}

bool LuaValueText(lua_State* L, int idx, std::string& out) {
  const int type = lua_type(L, idx);
  // The type is tested first because lua_tolstring would convert a number in its slot, which
  // changes the stack and can raise.
  if (type == LUA_TSTRING) {
    size_t length = 0;
    const char* text = lua_tolstring(L, idx, &length);
    out.assign(text, length);
    return true;
  }
  if (type != LUA_TNUMBER) return false;
  char buffer[kLuaNumberTextSize];
  out.assign(buffer, LuaNumberText(L, idx, buffer));
  return true;
}

bool ToTextArgument(lua_State* L, int idx) {
  const int type = lua_type(L, idx);
  if (type == LUA_TSTRING) return true;
  if (type != LUA_TNUMBER) return false;
  // After the push below, a relative index such as -1 would mean the new string, not the number.
  idx = lua_absindex(L, idx);
  char buffer[kLuaNumberTextSize];
  const size_t length = LuaNumberText(L, idx, buffer);
  lua_pushlstring(L, buffer, length);
  lua_replace(L, idx);
  return true;
}

namespace {

// Runs inside the lua_pcall of PushTextProtected, so a memory error in the push ends there and
// does not jump over the host function's C++ objects.
int PushBytes(lua_State* L) {
  const auto* text = static_cast<const std::string*>(lua_touserdata(L, 1));
  lua_pushlstring(L, text->data(), text->size());
  return 1;
}

}  // namespace

bool PushTextProtected(lua_State* L, const std::string& text) {
  lua_pushcfunction(L, PushBytes);
  lua_pushlightuserdata(L, const_cast<std::string*>(&text));
  return lua_pcall(L, 1, 1, 0) == LUA_OK;
}

}  // namespace orvane
