#pragma once
// A Lua state for template scripts: only the libraries that text formatting needs, text chunks
// only, and limits on memory, work and processor time that hold across coroutines. Inside a print
// call the work and time limits are also held to what the call's scripts have left
// (label/call/print_call.h), and what the script used is charged to the call.

#include <lua.hpp>

#include <cstddef>
#include <cstdint>

#include "label/call/print_drops.h"

namespace orvane {

class PrintCall;

class LuaData;

struct LuaLimits {
  size_t memoryBytes = 16u << 20;
  // Executed instructions, plus the work charged for library calls (bytes allocated, pattern
  // matching steps).
  uint64_t instructions = 20'000'000;
  // Processor time of the calling thread for one formatted value, in milliseconds.
  uint32_t cpuMilliseconds = 250;
};

// The limits every script runs under unless a caller gives its own; a process-wide setting.
LuaLimits DefaultLuaLimits();
void SetDefaultLuaLimits(const LuaLimits& limits);

inline constexpr char kInstructionLimitMessage[] = "script instruction limit exceeded";
inline constexpr char kTimeLimitMessage[] = "script time limit exceeded";

class LuaSandbox {
 public:
  // state() is null when the state cannot be made, or when the print call's scripts have nothing
  // left (brokenLimit() then says which limit).
  explicit LuaSandbox(LuaData* data, LuaLimits limits = DefaultLuaLimits());
  ~LuaSandbox();
  LuaSandbox(const LuaSandbox&) = delete;
  LuaSandbox& operator=(const LuaSandbox&) = delete;

  lua_State* state() const { return state_; }
  LuaData* dataStore() const { return dataStore_; }
  // The message of the work or time limit once one is broken, else null. A broken limit fails
  // the script whatever it caught.
  const char* brokenLimit() const;
  // Why a script that failed did so on a limit: false when no limit was reached.
  bool LimitReason(DropReason& why) const;

  // The sandbox that owns L (any thread of its state).
  static LuaSandbox* From(lua_State* L);

  // Counts work done outside the VM (pattern matching) as instructions; raises the limit's
  // error when they are used up or the time is over.
  static void ChargeSteps(lua_State* L, uint64_t steps);
  // The same without raising: false once a limit is broken (ChargeSteps then raises its error).
  static bool Spend(lua_State* L, uint64_t steps);

  // Opens base (without file access, output or binary chunks), coroutine, table, string, math,
  // utf8 and os.time/date/clock/difftime, with string patterns matched under the instruction
  // count. Raises Lua errors
  // (memory): call it in protected mode.
  static void OpenLibraries(lua_State* L);

 private:
  static void* Allocate(void* ud, void* ptr, size_t oldSize, size_t newSize);
  static void CountHook(lua_State* L, lua_Debug* ar);
  // Adds work; sets the flags of the limits that are broken. True while none is.
  bool Charge(uint64_t steps);

  // Holds the limits to what the open print call has left.
  void ApplyCallBudget();

  LuaData* dataStore_;
  LuaLimits limits_;
  PrintCall* call_ = nullptr;
  int64_t cpuLimitNanoseconds_ = 0;
  bool callBoundsInstructions_ = false;
  bool callBoundsTime_ = false;
  bool memoryRefused_ = false;
  size_t used_ = 0;
  uint64_t executed_ = 0;
  uint64_t nextClockCheck_ = 0;
  int64_t startCpuNanoseconds_ = 0;
  bool instructionLimitHit_ = false;
  bool timeLimitHit_ = false;
  lua_State* state_ = nullptr;
};

}  // namespace orvane
