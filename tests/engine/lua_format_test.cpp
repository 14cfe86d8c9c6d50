/*
 * Runs Lua scripts through RunLuaFormat and checks both the success flag and the text that comes
 * back. Most tests go through RunScript, which parses a JSON record, runs the script's format
 * function on it and returns the result or the error message. The tests cover the conversion of
 * records and results, the host functions with and without a data store, and the sandbox with its
 * limits on instructions, memory and processor time. The default limits are shared by the whole
 * process, so the test that changes them puts them back.
 */
#include "engine/script/lua_format.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include "common/datetime/date_time.h"
#include "common/text/text_convert.h"
#include "tests/engine/test_json.h"
#include "tests/engine/fake_data_store.h"
#include "label/data/lua_data_map.h"
#include "tests/support/test_texts.h"

using kest::test::Utf8;

namespace orvane {
namespace {

using orvane::testing::FakeDataStore;

using orvane::testing::Parse;

// The text holds the formatted value after a success and the error message after a failure, so it
// means little without the flag.
struct ScriptRun {
  bool ok;
  std::u16string out;
};

// Runs one script with error reporting on. The default for limits is evaluated at each call, so a
// changed process-wide setting takes effect without being passed in.
ScriptRun RunScript(const std::string& script, const std::string& record = "{}", LuaData* data = nullptr,
              const std::string& dataSource = "", const std::string& value = "",
                    LuaLimits limits = DefaultLuaLimits()) {
  // The marker shows whether the run wrote to the output at all; a result that cannot become text
  // leaves it in place.
  ScriptRun run{false, u"untouched"};
  run.ok = RunLuaFormat(data, script, dataSource, value, Parse(record), run.out, 1, limits);
  return run;
}

// The record says "A1" but the current value is "a1": the member named by the data source is
// overwritten before format sees the record.
TEST(LuaFormat, DataSourceMemberHoldsTheCurrentText) {
  const ScriptRun run = RunScript("function format(r) return r.code end", R"({"code":"A1"})", nullptr, "code", "a1");
  EXPECT_TRUE(run.ok);
  EXPECT_EQ(run.out, u"a1");
  // A record without that member gets no extra member.
  EXPECT_EQ(RunScript("function format(r) return tostring(r.code) end", "{}", nullptr, "code", "a1").out, u"nil");
}

TEST(LuaFormat, ResultConversions) {
  // A result of nil, a boolean or a table is not an error: the run succeeds and the output keeps
  // its old text, whereas an empty string does replace it. Floats keep their mark, so 2.0 stays
  // "2.0". 2^53 is a float in Lua, and 9007199254740992 cut to 14 significant digits gives
  // 9.007199254741e+15.
  const std::pair<const char*, std::u16string> cases[] = {
      {"return 12", u"12"},         {"return 1.5", u"1.5"},      {"return 2.0", u"2.0"},
      {"return 1e100", u"1e+100"},  {"return -0.25", u"-0.25"},  {"return '中文'", u"中文"},
      {"return nil", u"untouched"}, {"return true", u"untouched"}, {"return {}", u"untouched"},
      {"return ''", u""},
      {"return 10 // 3", u"3"},     {"return 2^53", u"9.007199254741e+15"},
  };
  for (const auto& [body, expected] : cases) {
    const ScriptRun run = RunScript(std::string("function format(r) ") + body + " end");
    EXPECT_TRUE(run.ok) << body << ": " << Utf8(run.out);
    EXPECT_EQ(run.out, expected) << body;
  }
}

// JSON arrays keep their zero-based indexes: list[0] is "x" and k[1] is 20. Lua's # counts from
// index 1, so the two-item list reports 1. A null becomes nil, also inside an array, and an
// unsigned number too large for a Lua integer becomes a float.
TEST(LuaFormat, RecordBecomesTables) {
  const char* record = R"({"i":-3,"u":18446744073709551615,"f":1.25,"b":false,"s":"x","n":null,)"
                       R"("o":{"k":[10,20]},"list":["x","y"],"gaps":[null,"b"]})";
  const ScriptRun run = RunScript(
      "function format(r) return math.type(r.i) .. r.i .. math.type(r.f) .. type(r.b) .. r.s .. "
      "tostring(r.n) .. r.o.k[1] .. r.list[0] .. r.list[1] .. #r.list .. math.type(r.u) .. "
      "tostring(r.gaps[0]) .. r.gaps[1] end",
      record);
  EXPECT_TRUE(run.ok) << Utf8(run.out);
  EXPECT_EQ(run.out, u"integer-3floatbooleanxnil20xy1floatnilb");
}

// The script never uses r, so the failure comes from the 300 nested objects of the record and not
// from the script.
TEST(LuaFormat, DeeplyNestedRecordFailsCleanly) {
  std::string record;
  for (int i = 0; i < 300; ++i) record += "{\"a\":";
  record += "1";
  for (int i = 0; i < 300; ++i) record += "}";
  EXPECT_FALSE(RunScript("function format(r) return 'x' end", record).ok);
}

TEST(LuaFormat, ScriptErrors) {
  ScriptRun run = RunScript("x = 1");
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.out, u"lua必须定义format函数");

  // A syntax error names its chunk by the script's own text, which is what the [string "..."] part
  // holds.
  run = RunScript("function format(r) return 'a' ");
  EXPECT_FALSE(run.ok);
  EXPECT_NE(Utf8(run.out).find("[string \"function format(r) return 'a' \"]"), std::string::npos) << Utf8(run.out);

  run = RunScript("function format(r) error('boom') end");
  EXPECT_FALSE(run.ok);
  EXPECT_NE(Utf8(run.out).find("boom"), std::string::npos);

  // Code outside format runs when the script is loaded, and an error there is reported in the same
  // way as one inside the function.
  run = RunScript("error('at load')");
  EXPECT_FALSE(run.ok);
  EXPECT_NE(Utf8(run.out).find("at load"), std::string::npos);

  // Only a missing format gets the dedicated message. A value of another type passes that check
  // and fails when it is called.
  run = RunScript("format = 5");
  EXPECT_FALSE(run.ok);
  EXPECT_NE(Utf8(run.out).find("attempt to call"), std::string::npos);

  // Without reportErrors the text is left alone.
  std::u16string out = u"keep";
  EXPECT_FALSE(RunLuaFormat(nullptr, "x = 1", "", "", Json::Value(), out, 0));
  EXPECT_EQ(out, u"keep");
}

// Both functions take pairs of AI and value, and accept a number as a value. A separator opens the
// text and then follows only a pair of variable length: none stands between 01 and 10, but one
// stands between 10 and 21. The first function writes fullwidth colons and parentheses, the second
// the control character 0x1D with bare AIs.
TEST(LuaHostFunctions, Gs1Texts) {
  const std::string pairs2 = "'01', '09501101020917', '10', 'ABC'";
  const std::string pairs3 = pairs2 + ", '21', 123";
  EXPECT_EQ(RunScript("function format(r) return kest_gs1_128(" + pairs2 + ") end").out,
            u"\uFF1A\uFF0801\uFF0909501101020917\uFF0810\uFF09ABC");
  EXPECT_EQ(RunScript("function format(r) return kest_gs1_128(" + pairs3 + ") end").out,
            u"\uFF1A\uFF0801\uFF0909501101020917\uFF0810\uFF09ABC\uFF1A\uFF0821\uFF09123");
  // The literal is split after \x1D because a hex escape takes in all hex digits that follow, here
  // the digits of the AI.
  EXPECT_EQ(RunScript("function format(r) return kest_gs1_dm(" + pairs2 + ") end").out,
            u"\x1D" u"0109501101020917" u"10ABC");
  EXPECT_EQ(RunScript("function format(r) return kest_gs1_dm(" + pairs3 + ") end").out,
            u"\x1D" u"0109501101020917" u"10ABC\x1D" u"21123");
  // An empty AI is skipped and is not the previous AI; an empty value writes the AI alone.
  EXPECT_EQ(RunScript("function format(r) return kest_gs1_dm('10', 'A', '', 'B', '01', '') end").out,
            u"\x1D" u"10A\x1D" u"01");
  // The variable-length amounts 390n are followed by a separator.
  EXPECT_EQ(RunScript("function format(r) return kest_gs1_dm('3922', '995', '10', 'L1') end").out,
            u"\x1D" u"3922995\x1D" u"10L1");
}

TEST(LuaHostFunctions, Gs1Refusals) {
  // A refusal is no script error: the function returns an empty text and a message, which the
  // script joins with a bar. The table argument is tested in an even list, so the count check
  // passes and the type check answers.
  const std::pair<const char*, std::u16string> cases[] = {
      {"'01'", u"|The number of parameters must be a multiple of 2"},
      {"'01', '1', '10'", u"|The number of parameters must be a multiple of 2"},
      {"'01', {}", u"|The parameter type must be a string"},
      {"true, '1'", u"|The parameter type must be a string"},
  };
  for (const char* fn : {"kest_gs1_128", "kest_gs1_dm"}) {
    for (const auto& [args, expected] : cases) {
      const ScriptRun run =
          RunScript(std::string("function format(r) local t, m = ") + fn + "(" + args + ") return t .. '|' .. m end");
      EXPECT_TRUE(run.ok) << Utf8(run.out);
      EXPECT_EQ(run.out, expected) << fn << "(" << args << ")";
    }
  }
}

// The two runs share nothing but the store, so the second can read "5" only from there. The number
// was turned into text when it was stored.
TEST(LuaHostFunctions, DataStoreSurvivesBetweenValues) {
  FakeDataStore store;
  ScriptRun run = RunScript("function format(r) return tostring(kest_data_set('n', 5)) end", "{}", &store);
  EXPECT_EQ(run.out, u"true");
  run = RunScript("function format(r) return kest_data_get('n') end", "{}", &store);
  EXPECT_EQ(run.out, u"5");
  EXPECT_EQ(store.values["n"], "5");

  // The rows run in order against one store: reading key 1.5 works only because the row before it
  // wrote it. Numbers serve as keys and values, while an empty key, a missing value or a table is
  // refused with false. The fake store answers a date with the pattern, "@" and ten digits, so
  // 4096 characters come back as 4096 + 11 = 4107; the pattern of two million characters is
  // refused with nil.
  const std::pair<const char*, std::u16string> cases[] = {
      {"tostring(kest_data_get('missing'))", u"nil"},
      {"tostring(kest_data_set('', 'x'))", u"false"},
      {"tostring(kest_data_set('k'))", u"false"},
      {"tostring(kest_data_set('k', {}))", u"false"},
      {"tostring(kest_data_set('k', 'v', {}))", u"false"},
      {"tostring(kest_data_set(1.5, 2))", u"true"},
      {"kest_data_get(1.5)", u"2"},
      {"kest_date('yyyy')", u"yyyy@1709618829"},
      {"tostring(kest_date(''))", u"nil"},
      {"tostring(kest_date({}))", u"nil"},
      {"#kest_date(string.rep('y', 4096))", u"4107"},
      {"tostring(kest_date(string.rep('yM', 1000000)))", u"nil"},
  };
  for (const auto& [expr, expected] : cases) {
    run = RunScript(std::string("function format(r) return ") + expr + " end", "{}", &store);
    EXPECT_TRUE(run.ok) << expr;
    EXPECT_EQ(run.out, expected) << expr;
  }
}

// Each stored copy takes 1 MiB and the table keeps it alive, so collection cannot free it and the
// loop must end at the memory limit. Returning the caught error proves that the state still works
// afterwards.
TEST(LuaHostFunctions, RefuseCleanlyWhenMemoryRunsOut) {
  FakeDataStore store;
  store.values["big"] = std::string(1 << 20, 'x');
  // Copies of the stored value fill the state until a copy cannot be made; the script sees an
  // error it can catch, and nothing of the host function is left behind.
  const ScriptRun run = RunScript(
      "function format(r) local t = {} while true do "
      "local ok, e = pcall(function() t[#t + 1] = kest_data_get('big') end) "
      "if not ok then return e end end end",
      "{}", &store);
  EXPECT_TRUE(run.ok);
  EXPECT_EQ(run.out, u"not enough memory");
}

// With a null store the functions still exist and answer false or nil, so a script can go on
// without an error.
TEST(LuaHostFunctions, NoDataStore) {
  EXPECT_EQ(RunScript("function format(r) return tostring(kest_data_set('n', 5)) end").out, u"false");
  EXPECT_EQ(RunScript("function format(r) return tostring(kest_data_get('n')) end").out, u"nil");
  EXPECT_EQ(RunScript("function format(r) return tostring(kest_date('yyyy')) end").out, u"nil");
}

// Month and year results are compared with parsed dates, as these units have no fixed number of
// seconds. One month after 31 January 2024 is cut back to 29 February, the last day of that month.
TEST(LuaHostFunctions, TimeAdd) {
  int64_t base = 0;
  ASSERT_TRUE(ParseDateTime("2024-01-31 10:00:00", &base));
  int64_t leapDay = 0;
  ASSERT_TRUE(ParseDateTime("2024-02-29 10:00:00", &leapDay));
  int64_t nextYear = 0;
  ASSERT_TRUE(ParseDateTime("2025-01-31 10:00:00", &nextYear));
  const std::string t = std::to_string(base);
  // Time and amount have to be integers other than zero: 1.0 and a time written with .0 give nil
  // just as 0 does. Names of units may be English or Chinese. 'Hours' and the number 7 count as
  // seconds here, adding 1 and 5. A sum beyond the integer range gives nil as well.
  const std::pair<std::string, std::string> cases[] = {
      {t + ", 1, 'Hours'", std::to_string(base + 1)},
      {t + ", 1, 'hour'", std::to_string(base + 3600)},
      {t + ", 2, '分钟'", std::to_string(base + 120)},
      {t + ", -1, 'DAYS'", std::to_string(base - 86400)},
      {t + ", 1, '星期'", std::to_string(base + 7 * 86400)},
      {t + ", 1, 'month'", std::to_string(leapDay)},
      {t + ", 1, '年'", std::to_string(nextYear)},
      {t + ", 5, 7", std::to_string(base + 5)},
      {t + ", 1.0, 'day'", "nil"},
      {t + ".0, 1, 'day'", "nil"},
      {t + ", 0, 'day'", "nil"},
      {"0, 1, 'day'", "nil"},
      {t + ", 1, ''", "nil"},
      {t + ", 1", "nil"},
      {t + ", 1, {}", "nil"},
      {"math.maxinteger, 1, 'week'", "nil"},
      // Shifts the calendar cannot hold give nil, never the unshifted time.
      {t + ", 8000, 'year'", "nil"},
      {t + ", 100000, 'month'", "nil"},
      {t + ", -3000, 'years'", "nil"},
  };
  for (const auto& [args, expected] : cases) {
    const ScriptRun run = RunScript("function format(r) return tostring(kest_time_add(" + args + ")) end");
    EXPECT_TRUE(run.ok) << args;
    EXPECT_EQ(Utf8(run.out), expected) << args;
  }
}

// Bytes of a compiled chunk, made by a plain interpreter.
std::string BinaryChunk() {
  lua_State* L = luaL_newstate();
  EXPECT_EQ(luaL_loadstring(L, "function format(r) return 'binary' end"), LUA_OK);
  std::string bytes;
  // Lua may hand over the chunk in several pieces, so the writer appends. Its return value 0 means
  // go on, and the last argument 0 keeps the debug information.
  lua_dump(
      L,
      [](lua_State*, const void* p, size_t size, void* ud) {
        static_cast<std::string*>(ud)->append(static_cast<const char*>(p), size);
        return 0;
      },
      &bytes, 0);
  lua_close(L);
  return bytes;
}

// The twelve names before the bar must be missing and the ten after it present. The os table
// itself has to exist, because indexing a nil os would raise an error instead of yielding "nil".
TEST(LuaSandbox, OnlyFormattingLibraries) {
  const ScriptRun run = RunScript(
      "function format(r) return type(io) .. type(package) .. type(require) .. type(debug) .. "
      "type(dofile) .. type(loadfile) .. type(print) .. type(os.execute) .. type(os.getenv) .. "
      "type(os.remove) .. type(os.exit) .. type(os.tmpname) .. '|' .. type(os.time) .. type(os.date) .. "
      "type(os.clock) .. type(os.difftime) .. type(string.format) .. type(table.concat) .. "
      "type(math.floor) .. type(utf8.char) .. type(coroutine.wrap) .. type(load) end");
  EXPECT_TRUE(run.ok) << Utf8(run.out);
  EXPECT_EQ(run.out,
            u"nilnilnilnilnilnilnilnilnilnilnilnil|functionfunctionfunctionfunctionfunctionfunctionfunction"
            u"functionfunctionfunction");
}

// A format that returns nil counts as a success, so it is not enough for these scripts to get
// nothing back: each has to end in an error.
TEST(LuaSandbox, EscapesFail) {
  const char* scripts[] = {
      "function format(r) return os.execute('touch /tmp/kest_escape') end",
      "function format(r) return io.open('/etc/passwd'):read('a') end",
      "function format(r) return require('io') end",
      "function format(r) local f = assert(load(string.dump(function() return 1 end))) return f() end",
      "function format(r) local f = assert(load(string.dump(function() return 1 end), 'x', 'b')) return f() end",
      "function format(r) return setmetatable({}, {__gc = function() while true do end end}) end",
      "function format(r) return getmetatable('').__index.dump and os.getenv('HOME') end",
  };
  for (const char* script : scripts) {
    const ScriptRun run = RunScript(script);
    EXPECT_FALSE(run.ok) << script << " -> " << Utf8(run.out);
  }
  // The ban on compiled code covers the script itself and not just load: this chunk defines a
  // proper format function and is still refused.
  EXPECT_FALSE(RunScript(BinaryChunk()).ok);
  // Text chunks still load.
  EXPECT_EQ(RunScript("function format(r) return load('return 1 + 1')() end").out, u"2");
  // The fourth argument of load still sets the environment, so x is found in the table given
  // there.
  EXPECT_EQ(RunScript("function format(r) return load('return x', 'c', 't', {x = 'env'})() end").out, u"env");
}

TEST(LuaSandbox, InstructionLimit) {
  // Allows 16 MiB and 200,000 instructions, few enough for the endless loops to end quickly.
  const LuaLimits small{16u << 20, 200'000};
  // The loops try different ways round the count: at load time, under pcall, by tail calls that
  // never fill the stack, and in coroutines. Each coroutine loops 150,000 times, so the count has
  // to carry on from one coroutine to the next and not start afresh.
  const char* scripts[] = {
      "function format(r) while true do end end",
      "while true do end",
      "function format(r) while true do pcall(function() while true do end end) end end",
      "function format(r) local ok repeat ok = pcall(error) until false end",
      "function format(r) while true do coroutine.wrap(function() for i = 1, 150000 do end end)() end end",
      "function format(r) local function f() return f() end return f() end",
  };
  for (const char* script : scripts) {
    const ScriptRun run = RunScript(script, "{}", nullptr, "", "", small);
    EXPECT_FALSE(run.ok) << script;
    EXPECT_NE(Utf8(run.out).find("instruction limit"), std::string::npos) << script << " -> " << Utf8(run.out);
  }
  // The default limit holds too.
  EXPECT_FALSE(RunScript("function format(r) while true do end end").ok);
  // A script that catches the limit error still fails.
  EXPECT_FALSE(RunScript("function format(r) pcall(function() while true do end end) return 'ok' end", "{}",
                         nullptr, "", "", small)
                   .ok);
}

// Memory is used up by doubling a string, by one huge request, by a growing table and by joining
// large strings. No limits are passed, so the default ones must stop all four.
TEST(LuaSandbox, MemoryLimit) {
  const char* scripts[] = {
      "function format(r) local s = 'x' while true do s = s .. s end end",
      "function format(r) return string.rep('x', 1 << 30) end",
      "function format(r) local t = {} for i = 1, 1e8 do t[i] = i end end",
      "function format(r) return table.concat({string.rep('ab', 1e7), string.rep('cd', 1e7)}) end",
  };
  for (const char* script : scripts) {
    const ScriptRun run = RunScript(script);
    EXPECT_FALSE(run.ok) << script;
    EXPECT_NE(Utf8(run.out).find("not enough memory"), std::string::npos) << script << " -> " << Utf8(run.out);
  }
}

// Library calls do their work in one instruction; the bytes they make are charged as work.
TEST(LuaSandbox, BytesMadeByLibraryFunctionsCountAsWork) {
  // Each pass of these loops takes few instructions but makes millions of bytes; 64 pieces of
  // 65,536 bytes, for one, join to 4 MiB. The processor time is set to a generous 60 seconds so
  // that the work count is reached first and its message is the one compared.
  const LuaLimits limits{16u << 20, 2'000'000, 60'000};
  const char* scripts[] = {
      "function format(r) for i = 1, 1e9 do local s = string.rep('x', 3000000) end end",
      "function format(r) local t = {} for i = 1, 64 do t[i] = string.rep('y', 65536) end "
      "for i = 1, 1e9 do local s = table.concat(t) end end",
      "function format(r) local s = string.rep('z', 4000000) for i = 1, 1e9 do local u = s .. i end end",
      "function format(r) local s = string.rep('q', 4000000) for i = 1, 1e9 do local u = s:upper() end end",
  };
  for (const char* script : scripts) {
    const ScriptRun run = RunScript(script, "{}", nullptr, "", "", limits);
    EXPECT_FALSE(run.ok) << script;
    EXPECT_EQ(Utf8(run.out), kInstructionLimitMessage) << script;
  }
}

TEST(LuaSandbox, ProcessorTimeLimit) {
  // With the instruction count at its maximum, only the 30 ms of processor time can end these
  // loops.
  const LuaLimits limits{16u << 20, UINT64_MAX, 30};
  for (const char* script : {"function format(r) while true do end end",
                             "function format(r) while true do pcall(function() while true do end end) end end"}) {
    const ScriptRun run = RunScript(script, "{}", nullptr, "", "", limits);
    EXPECT_FALSE(run.ok) << script;
    EXPECT_EQ(Utf8(run.out), kTimeLimitMessage) << script;
  }
  // The setting is what scripts run under by default.
  const LuaLimits saved = DefaultLuaLimits();
  // The next call passes no limits and picks up this setting through RunScript's default argument.
  SetDefaultLuaLimits(limits);
  EXPECT_EQ(Utf8(RunScript("function format(r) while true do end end").out), kTimeLimitMessage);
  // Later scripts in this process would otherwise run with only 30 ms.
  SetDefaultLuaLimits(saved);
  EXPECT_EQ(DefaultLuaLimits().cpuMilliseconds, saved.cpuMilliseconds);
}

// The store outlives the script's state, so what it holds is bounded by the store itself.
TEST(LuaSandbox, StoredValuesAreBoundedByTheStore) {
  // Uses the real map and not the fake one, because the bound is the map's own. The script holds
  // one 4 MiB string and stores it under 250 keys; three copies, 12 MiB, are taken. From the
  // fourth on the call returns false, and the script carries on.
  LuaDataMap store;
  const ScriptRun run = RunScript(
      "function format(r) local s, n = string.rep('x', 4 << 20), 0 "
      "for i = 1, 250 do if kest_data_set('k' .. i, s) then n = n + 1 end end return n end",
      "{}", &store);
  EXPECT_TRUE(run.ok) << Utf8(run.out);
  EXPECT_EQ(run.out, u"3");
  std::string value;
  EXPECT_TRUE(store.GetValue("k3", value));
  EXPECT_FALSE(store.GetValue("k4", value));
}

// Throws from both store calls to stand in for a host that runs out of memory. The exception must
// not pass through the interpreter's frames, so the host functions have to turn it into a Lua
// error.
class ExhaustedStore : public FakeDataStore {
 public:
  bool SetValue(const char*, const char*) override { throw std::bad_alloc(); }
  bool GetValue(const char*, std::string&) override { throw std::bad_alloc(); }
};

TEST(LuaSandbox, AllocationFailureInAHostFunctionIsAScriptError) {
  ExhaustedStore store;
  for (const char* script : {"function format(r) kest_data_set('k', 'v') return 'ok' end",
                             "function format(r) return kest_data_get('k') end",
                             "function format(r) local ok = pcall(kest_data_set, 'k', 'v') return tostring(ok) end"}) {
    const ScriptRun run = RunScript(script, "{}", &store);
    // A script with pcall handles the error itself and ends well; the others let it through and
    // the run fails with the memory message.
    if (std::string(script).find("pcall") != std::string::npos) {
      EXPECT_TRUE(run.ok);
      EXPECT_EQ(run.out, u"false");  // caught by the script like any error
    } else {
      EXPECT_FALSE(run.ok) << script;
      EXPECT_NE(Utf8(run.out).find("not enough memory"), std::string::npos) << Utf8(run.out);
    }
  }
}

}  // namespace
}  // namespace orvane
