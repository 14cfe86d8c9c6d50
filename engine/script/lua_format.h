#pragma once
// Runs a template's label script on one value: the chunk defines a global function "format",
// which receives the record as a table (the member named after the data source holding the
// current value) and returns the new text.

#include <json/value.h>

#include <string>

#include "engine/script/lua_sandbox.h"

namespace orvane {

class LuaData;

inline constexpr char kMissingFormatFunction[] = "lua必须定义format函数";

// True with out set to the result (a string, or a number in its Lua text form; other results
// leave out as it was). False on a syntax or run-time error, a missing "format" or a broken
// limit; out then holds the message when reportErrors is set. data may be null.
bool RunLuaFormat(LuaData* data, const std::string& script, const std::string& dataSource,
                  const std::string& value, const Json::Value& record, std::u16string& out,
                  int reportErrors, LuaLimits limits = DefaultLuaLimits());

}  // namespace orvane
