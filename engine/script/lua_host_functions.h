#pragma once
// The host functions of label scripts: kest_gs1_128, kest_gs1_dm, kest_data_set,
// kest_data_get, kest_date and kest_time_add. They never raise errors for bad arguments.

#include <lua.hpp>

namespace orvane {

// Sets the six globals in a state made by LuaSandbox; the data store is the sandbox's.
void RegisterHostFunctions(lua_State* L);

}  // namespace orvane
