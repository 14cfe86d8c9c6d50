#include "engine/script/lua_host_functions.h"

#include <string>
#include <string_view>

#include "engine/gs1/gs1_ai.h"
#include "engine/script/lua_sandbox.h"
#include "engine/script/lua_values.h"
#include "engine/time/time_shift.h"
#include "label/data/lua_data.h"

namespace orvane {

namespace {

constexpr char kFnc1Mark[] = "\xEF\xBC\x9A";  // U+FF1A
constexpr char kAiOpen[] = "\xEF\xBC\x88";    // U+FF08
constexpr char kAiClose[] = "\xEF\xBC\x89";   // U+FF09

LuaData* DataStore(lua_State* L) { return LuaSandbox::From(L)->dataStore(); }

std::string_view TextArgument(lua_State* L, int idx) {
  size_t length = 0;
  const char* text = lua_tolstring(L, idx, &length);
  return std::string_view(text, length);
}

int Gs1Refusal(lua_State* L, const char* message) {
  lua_pushliteral(L, "");
  lua_pushstring(L, message);
  return 2;
}

// AI / value pairs joined for a Code 128 text (FNC1 mark, AI in brackets) or a Data Matrix
// text (GS, bare AI); the separator comes first and after each variable-length AI.
int Gs1Text(lua_State* L, bool dataMatrix) {
  const int count = lua_gettop(L);
  if (count < 2 || count % 2 != 0) return Gs1Refusal(L, "The number of parameters must be a multiple of 2");
  for (int i = 1; i <= count; ++i) {
    if (lua_type(L, i) != LUA_TSTRING && lua_type(L, i) != LUA_TNUMBER)
      return Gs1Refusal(L, "The parameter type must be a string");
  }
  for (int i = 1; i <= count; ++i) ToTextArgument(L, i);
  luaL_Buffer text;
  luaL_buffinit(L, &text);
  int previousAi = 0;
  for (int i = 1; i <= count; i += 2) {
    const std::string_view ai = TextArgument(L, i);
    const std::string_view value = TextArgument(L, i + 1);
    if (ai.empty()) continue;
    if (previousAi == 0 || !IsPredefinedLengthAi(TextArgument(L, previousAi)))
      luaL_addstring(&text, dataMatrix ? "\x1D" : kFnc1Mark);
    if (!dataMatrix) luaL_addstring(&text, kAiOpen);
    luaL_addlstring(&text, ai.data(), ai.size());
    if (!dataMatrix) luaL_addstring(&text, kAiClose);
    luaL_addlstring(&text, value.data(), value.size());
    previousAi = i;
  }
  luaL_pushresult(&text);
  lua_pushnil(L);
  return 2;
}

int LuaGs1_128(lua_State* L) { return Gs1Text(L, false); }

int LuaGs1Dm(lua_State* L) { return Gs1Text(L, true); }

int LuaDataSet(lua_State* L) {
  const int count = lua_gettop(L);
  LuaData* data = DataStore(L);
  bool allText = count >= 2 && data != nullptr;
  for (int i = 1; i <= count && allText; ++i) allText = ToTextArgument(L, i);
  return GuardedHostCall(L, [&] {
    lua_pushboolean(L, allText && data->SetValue(lua_tostring(L, 1), lua_tostring(L, 2)));
    return 1;
  });
}

// Pushes the stored value or nil.
int LuaDataGet(lua_State* L) {
  LuaData* data = DataStore(L);
  const bool named = data != nullptr && ToTextArgument(L, 1);
  return GuardedHostCall(L, [&] {
    std::string value;
    if (!named || !data->GetValue(lua_tostring(L, 1), value)) {
      lua_pushnil(L);
      return 1;
    }
    return PushTextProtected(L, value) ? 1 : kRaiseErrorOnTop;
  });
}

// Date formats are a few tokens; the formatter keeps every token of a format while it works, so a
// script's format must not size that work beyond the script's own memory limit.
constexpr size_t kMaxDateFormatBytes = 4096;

int LuaDate(lua_State* L) {
  LuaData* data = DataStore(L);
  const bool formatGiven =
      data != nullptr && ToTextArgument(L, 1) && lua_rawlen(L, 1) <= kMaxDateFormatBytes;
  return GuardedHostCall(L, [&] {
    std::string text;
    if (!formatGiven || !data->FormatDate(lua_tostring(L, 1), text)) {
      lua_pushnil(L);
      return 1;
    }
    return PushTextProtected(L, text) ? 1 : kRaiseErrorOnTop;
  });
}

// (time, amount, unit): both numbers Lua integers, time above 0, amount not 0, a unit text; the
// moved time or nil. An unknown unit moves by seconds.
int LuaTimeAdd(lua_State* L) {
  if (lua_gettop(L) < 3 || !lua_isinteger(L, 1) || !lua_isinteger(L, 2) || !ToTextArgument(L, 3)) {
    lua_pushnil(L);
    return 1;
  }
  const lua_Integer time = lua_tointeger(L, 1);
  const lua_Integer amount = lua_tointeger(L, 2);
  const std::string_view unit = TextArgument(L, 3);
  return GuardedHostCall(L, [&] {
    int64_t shifted = 0;
    if (time > 0 && amount != 0 && !unit.empty() &&
        ShiftTime(time, static_cast<int32_t>(amount), TimeUnitFromName(unit), shifted))
      lua_pushinteger(L, static_cast<lua_Integer>(shifted));
    else
      lua_pushnil(L);
    return 1;
  });
}

}  // namespace

void RegisterHostFunctions(lua_State* L) {
  lua_register(L, "kest_gs1_128", LuaGs1_128);
  lua_register(L, "kest_gs1_dm", LuaGs1Dm);
  lua_register(L, "kest_data_set", LuaDataSet);
  lua_register(L, "kest_data_get", LuaDataGet);
  lua_register(L, "kest_date", LuaDate);
  lua_register(L, "kest_time_add", LuaTimeAdd);
}

}  // namespace orvane
