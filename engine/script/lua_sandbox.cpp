#include "engine/script/lua_sandbox.h"

#include <atomic>
#include <cstdlib>

#include "engine/script/lua_patterns.h"
#include "label/call/print_call.h"
#include "platform/clock/clock.h"

namespace orvane {

namespace {

// Instructions between two calls of the count hook.
constexpr int kHookInterval = 1000;
// Library functions (string.rep, table.concat, string.format, "..") do their work in one
// instruction; the bytes they allocate are charged as work, one step per this many bytes.
constexpr uint64_t kBytesPerStep = 8;
// Work between two looks at the thread's processor time.
constexpr uint64_t kStepsBetweenClockChecks = 10'000;

std::atomic<size_t> g_memoryBytes{LuaLimits{}.memoryBytes};
std::atomic<uint64_t> g_instructions{LuaLimits{}.instructions};
std::atomic<uint32_t> g_cpuMilliseconds{LuaLimits{}.cpuMilliseconds};

constexpr const char* kRemovedBaseFunctions[] = {"dofile", "loadfile", "loadstring", "print"};
constexpr const char* kOsFunctions[] = {"time", "date", "clock", "difftime"};

// load() of the base library, forced to text chunks: upvalue 1 is the original.
int LoadTextOnly(lua_State* L) {
  int args = lua_gettop(L);
  if (args > 4) {
    lua_settop(L, 4);
    args = 4;
  }
  if (args < 3) {
    lua_settop(L, 3);
    args = 3;
  }
  lua_pushliteral(L, "t");
  lua_replace(L, 3);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, args, LUA_MULTRET);
  return lua_gettop(L);
}

// setmetatable() that refuses finalizers: they run with hooks off, outside the limits.
int SetMetatableWithoutGc(lua_State* L) {
  if (lua_type(L, 2) == LUA_TTABLE) {
    lua_pushliteral(L, "__gc");
    if (lua_rawget(L, 2) != LUA_TNIL) return luaL_error(L, "__gc metamethods are not allowed");
    lua_pop(L, 1);
  }
  lua_settop(L, 2);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, 2, 1);
  return 1;
}

void WrapGlobal(lua_State* L, const char* name, lua_CFunction wrapper) {
  lua_getglobal(L, name);
  lua_pushcclosure(L, wrapper, 1);
  lua_setglobal(L, name);
}

void OpenLibrary(lua_State* L, const char* name, lua_CFunction open) {
  luaL_requiref(L, name, open, 1);
  lua_pop(L, 1);
}

}  // namespace

LuaLimits DefaultLuaLimits() { return LuaLimits{g_memoryBytes, g_instructions, g_cpuMilliseconds}; }

void SetDefaultLuaLimits(const LuaLimits& limits) {
  g_memoryBytes = limits.memoryBytes;
  g_instructions = limits.instructions;
  g_cpuMilliseconds = limits.cpuMilliseconds;
}

LuaSandbox::LuaSandbox(LuaData* data, LuaLimits limits) : dataStore_(data), limits_(limits) {
  startCpuNanoseconds_ = kest::clock::ThreadCpuNanoseconds();
  cpuLimitNanoseconds_ = static_cast<int64_t>(limits_.cpuMilliseconds) * 1'000'000;
  ApplyCallBudget();
  if (brokenLimit() != nullptr) return;
  state_ = lua_newstate(&LuaSandbox::Allocate, this);
  if (state_ == nullptr) return;
  lua_atpanic(state_, [](lua_State*) -> int { std::abort(); });
  lua_sethook(state_, &LuaSandbox::CountHook, LUA_MASKCOUNT, kHookInterval);
}

LuaSandbox::~LuaSandbox() {
  if (state_ != nullptr) lua_close(state_);
  if (call_ != nullptr) call_->ChargeScript(executed_, kest::clock::ThreadCpuNanoseconds() - startCpuNanoseconds_);
}

void LuaSandbox::ApplyCallBudget() {
  call_ = PrintCall::Current();
  if (call_ == nullptr) return;
  if (call_->ScriptInstructionsLeft() < limits_.instructions) {
    limits_.instructions = call_->ScriptInstructionsLeft();
    callBoundsInstructions_ = true;
  }
  if (call_->ScriptCpuNanosecondsLeft() < cpuLimitNanoseconds_) {
    cpuLimitNanoseconds_ = call_->ScriptCpuNanosecondsLeft();
    callBoundsTime_ = true;
  }
  // A call whose scripts have used up their total runs no further script.
  if (limits_.instructions == 0) instructionLimitHit_ = true;
  if (cpuLimitNanoseconds_ <= 0) timeLimitHit_ = true;
}

bool LuaSandbox::LimitReason(DropReason& why) const {
  if (instructionLimitHit_)
    why = callBoundsInstructions_ ? DropReason::kRecordScriptBudget : DropReason::kScriptInstructionLimit;
  else if (timeLimitHit_)
    why = callBoundsTime_ ? DropReason::kRecordScriptBudget : DropReason::kScriptTimeLimit;
  else if (memoryRefused_)
    why = DropReason::kScriptMemoryLimit;
  else
    return false;
  return true;
}

LuaSandbox* LuaSandbox::From(lua_State* L) {
  void* ud = nullptr;
  lua_getallocf(L, &ud);
  return static_cast<LuaSandbox*>(ud);
}

void LuaSandbox::OpenLibraries(lua_State* L) {
  OpenLibrary(L, "_G", luaopen_base);
  OpenLibrary(L, LUA_COLIBNAME, luaopen_coroutine);
  OpenLibrary(L, LUA_TABLIBNAME, luaopen_table);
  OpenLibrary(L, LUA_STRLIBNAME, luaopen_string);
  lua_getglobal(L, LUA_STRLIBNAME);
  InstallCountedPatterns(L);
  lua_pop(L, 1);
  OpenLibrary(L, LUA_MATHLIBNAME, luaopen_math);
  OpenLibrary(L, LUA_UTF8LIBNAME, luaopen_utf8);

  for (const char* name : kRemovedBaseFunctions) {
    lua_pushnil(L);
    lua_setglobal(L, name);
  }
  WrapGlobal(L, "load", LoadTextOnly);
  WrapGlobal(L, "setmetatable", SetMetatableWithoutGc);

  // The os library is opened aside and only its clock functions are kept.
  lua_pushcfunction(L, luaopen_os);
  lua_call(L, 0, 1);
  lua_createtable(L, 0, 4);
  for (const char* name : kOsFunctions) {
    lua_getfield(L, -2, name);
    lua_setfield(L, -2, name);
  }
  lua_setglobal(L, LUA_OSLIBNAME);
  lua_pop(L, 1);
}

void* LuaSandbox::Allocate(void* ud, void* ptr, size_t oldSize, size_t newSize) {
  auto* sandbox = static_cast<LuaSandbox*>(ud);
  // Without a block, oldSize tells the kind of object, not a size.
  const size_t old = ptr != nullptr ? oldSize : 0;
  if (newSize == 0) {
    std::free(ptr);
    sandbox->used_ -= old;
    return nullptr;
  }
  if (newSize > old) {
    // A broken limit refuses every further growth: the script fails with a memory error, or at the
    // next count hook with the limit's own.
    const size_t growth = newSize - old;
    if (growth > sandbox->limits_.memoryBytes - sandbox->used_) {
      sandbox->memoryRefused_ = true;
      return nullptr;
    }
    if (!sandbox->Charge(growth / kBytesPerStep)) return nullptr;
  }
  void* block = std::realloc(ptr, newSize);
  if (block == nullptr) return nullptr;
  sandbox->used_ = sandbox->used_ - old + newSize;
  return block;
}

void LuaSandbox::CountHook(lua_State* L, lua_Debug* ar) { ChargeSteps(L, kHookInterval); }

bool LuaSandbox::Charge(uint64_t steps) {
  executed_ += steps;
  if (executed_ > limits_.instructions) instructionLimitHit_ = true;
  if (executed_ >= nextClockCheck_) {
    nextClockCheck_ = executed_ + kStepsBetweenClockChecks;
    const int64_t spent = kest::clock::ThreadCpuNanoseconds() - startCpuNanoseconds_;
    if (spent > cpuLimitNanoseconds_) timeLimitHit_ = true;
  }
  return brokenLimit() == nullptr;
}

const char* LuaSandbox::brokenLimit() const {
  if (instructionLimitHit_) return kInstructionLimitMessage;
  if (timeLimitHit_) return kTimeLimitMessage;
  return nullptr;
}

bool LuaSandbox::Spend(lua_State* L, uint64_t steps) { return From(L)->Charge(steps); }

void LuaSandbox::ChargeSteps(lua_State* L, uint64_t steps) {
  LuaSandbox* sandbox = From(L);
  if (sandbox->Charge(steps)) return;
  // From now on every instruction of this thread fails, so a pcall cannot swallow the limit.
  lua_sethook(L, &LuaSandbox::CountHook, LUA_MASKCOUNT, 1);
  luaL_error(L, "%s", sandbox->brokenLimit());
}

}  // namespace orvane
