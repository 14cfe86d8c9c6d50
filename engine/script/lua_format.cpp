/*
 * Runs a label script's "format" function on one record in a sandbox made for that call.
 * RunLuaFormat hands its arguments to RunProtected through a FormatCall, and the result returns in
 * the same struct. Loading, running the chunk and calling the function all happen under one
 * lua_pcall, and the sandbox's limits are checked before a result is accepted.
 */
#include "engine/script/lua_format.h"

#include "common/text/text_convert.h"
#include "engine/script/lua_host_functions.h"
#include "engine/script/lua_values.h"
#include "label/call/print_call.h"

namespace orvane {

namespace {

// Lives in RunLuaFormat's frame, outside the protected call, so result is still destroyed properly
// when a Lua error unwinds RunProtected. The pointers borrow the caller's arguments.
struct FormatCall {
  const std::string* script;
  const std::string* dataSource;
  const std::string* value;
  const Json::Value* record;
  std::string result;
  bool hasResult = false;
};

// Everything that can raise a Lua error, run under one lua_pcall.
int RunProtected(lua_State* L) {
  auto* call = static_cast<FormatCall*>(lua_touserdata(L, 1));
  lua_settop(L, 0);
  LuaSandbox::OpenLibraries(L);
  RegisterHostFunctions(L);

  // Mode "t" admits source text only; a precompiled chunk fails to load.
  const std::string& script = *call->script;
  // The chunk is named by its own text, as a string chunk.
  if (luaL_loadbufferx(L, script.data(), script.size(), script.c_str(), "t") != LUA_OK) return lua_error(L);
  // Running the chunk is what defines the global "format", so this must come before the lookup.
  lua_call(L, 0, 0);

  if (lua_getglobal(L, "format") == LUA_TNIL) {
    lua_pushstring(L, kMissingFormatFunction);
    return lua_error(L);
  }
  PushJsonToLua(L, *call->record, call->dataSource->c_str(), call->value->c_str());
  lua_call(L, 1, 1);
  return GuardedHostCall(L, [&] {
    call->hasResult = LuaValueText(L, -1, call->result);
    return 0;
  });
}

}  // namespace

bool RunLuaFormat(LuaData* data, const std::string& script, const std::string& dataSource,
                  const std::string& value, const Json::Value& record, std::u16string& out,
                  int reportErrors, LuaLimits limits) {
  LuaSandbox sandbox(data, limits);
  lua_State* L = sandbox.state();
  FormatCall call{&script, &dataSource, &value, &record, {}, false};
  int status = LUA_ERRRUN;
  if (L != nullptr) {
    lua_pushcfunction(L, RunProtected);
    lua_pushlightuserdata(L, &call);
    status = lua_pcall(L, 1, 0, 0);
  }
  const char* brokenLimit = sandbox.brokenLimit();
  // A broken limit fails the run even when lua_pcall returned LUA_OK.
  if (L != nullptr && status == LUA_OK && brokenLimit == nullptr) {
    if (call.hasResult) AssignUtf8ToWide(call.result, out);
    return true;
  }
  DropReason why;
  if (sandbox.LimitReason(why)) ReportDrop(DropKind::kScriptFailed, why);
  // Without a Lua state there is no error value to read, so only a limit's text can be reported.
  if (reportErrors != 0 && (L != nullptr || brokenLimit != nullptr)) {
    std::string message;
    if (brokenLimit != nullptr)
      message = brokenLimit;
    else if (!LuaValueText(L, -1, message))
      message = "script error without a message";
    AssignUtf8ToWide(message, out);
  }
  return false;
}

}  // namespace orvane
