// The sandbox's string.find, match, gmatch and gsub against the interpreter's own library.

#include <gtest/gtest.h>
#include <lua.hpp>

#include "common/text/text_convert.h"
#include "engine/script/lua_format.h"

namespace orvane {
namespace {

// Every result of the expression joined by "|"; an error as "error: <message>".
constexpr char kPrelude[] =
    "local function show(ok, ...) "
    "  if not ok then return 'error: ' .. tostring((...)) end "
    "  local t = table.pack(...) local o = {} "
    "  for i = 1, t.n do o[#o + 1] = tostring(t[i]) end "
    "  return table.concat(o, '|') end "
    "local function words(s, p) local o = {} for a, b in s:gmatch(p) do o[#o + 1] = a .. (b and ('=' .. b) or '') "
    "end return table.concat(o, ',') end ";

// Gives the reference answer from a plain interpreter with all standard libraries open. The
// expression runs inside pcall, so that an error becomes text that can be compared like any
// result.
std::string WithStandardLibrary(const std::string& expression) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  const std::string chunk = std::string(kPrelude) + "return show(pcall(function() return " + expression + " end))";
  std::string result;
  size_t length = 0;
  if (luaL_dostring(L, chunk.c_str()) == LUA_OK && lua_type(L, -1) == LUA_TSTRING) {
    const char* text = lua_tolstring(L, -1, &length);
    // Copies by length, as results may contain zero bytes, and does so before lua_close, which
    // frees the string.
    result.assign(text, length);
  } else {
    // Differs from the marker used by InSandbox, so two harness failures can never pass as
    // agreement.
    result = "<harness failed>";
  }
  lua_close(L);
  return result;
}

// Evaluates the same expression inside a format function, with the same prelude, and turns the
// UTF-16 result back into UTF-8 for the comparison. Errors of the expression are caught within the
// script, so a failed run here means that the harness or a limit got in the way.
std::string InSandbox(const std::string& expression) {
  const std::string script = std::string(kPrelude) + "function format(r) return show(pcall(function() return " +
                             expression + " end)) end";
  std::u16string out;
  if (!RunLuaFormat(nullptr, script, "", "", Json::Value(), out, 1)) return "<script failed>";
  std::string utf8;
  WideToUtf8(out, utf8);
  return utf8;
}

// No expected values are written down: the interpreter's library supplies them, for results,
// replacement counts and error messages alike.
TEST(LuaPatterns, SameResultsAsTheStandardLibrary) {
  // Bytes above 127 are turned into numbers with byte(), because the sandbox result passes through
  // UTF-16 and raw bytes might not survive that. The rows with 33 and 32 parentheses lie on either
  // side of the library's limit of 32 captures.
  const char* expressions[] = {
      "('hello world'):find('o w')", "('hello'):find('l+')", "('hello'):find('(l)(l)')", "('hello'):find('()ll()')",
      "('hello'):find('xyz')", "('a.b'):find('.', 1, true)", "('a.b'):find('%.')", "('hello'):find('l', -2)",
      "('hello'):find('l', -10)", "('hello'):find('h', 10)", "('hello'):find('', 10)", "('hello'):find('', 6)",
      "('hello'):find('^h')", "('hello'):find('^e')", "('hello'):find('o$')", "('a$b'):find('$b')",
      "('a+b'):find('+', 1, true)", "('aXb'):find('X', 0)", "('key=value'):match('(%w+)=(%w+)')",
      "('  trim  '):match('^%s*(.-)%s*$')", "('2024-03-05'):match('(%d+)-(%d+)-(%d+)')",
      "('THE (quick) fox'):match('%((%a+)%)')", "('f(a(b)c)d'):match('%b()')", "('f(a(b'):match('%b()')",
      "('THE (quick) fox'):find('%f[%a]%a+%f[%A]')", "('hello hello'):match('(h%a+) %1')", "('abc'):match('.-b')",
      "('abc'):match('a?b')", "('ac'):match('ab?c')", "('[x]'):match('[%[%]]+')", "('a-b'):match('[a%-]+')",
      "('x]'):match('[]]')", "('abc'):match('[^a]+')", "('AbC1_'):match('[%u%d_]+')", "('a1 b2'):match('%w%d%s%l')",
      "('\\200\\201x'):match('[\\128-\\255]+'):byte(1, -1)", "('abc'):match('()b()')",
      "('x\\0y'):match('%c'):byte()",
      "('!?'):match('%p+')", "('ab12'):match('%x+')", "('ab12'):match('%A+')", "('ab'):match('[%a-z]+')",
      "('hello'):match('^(h)(e)(l)(l)(o)$')", "('aaa'):match('a-')", "('aaa'):match('a-$')",
      "('abc'):match('')", "('abc'):match('', 4)", "('abc'):match('c', -1)",
      "words('one two  three', '%a+')", "words('a=1, b=2', '(%w+)=(%w+)')", "words('abc', '%w*')",
      "words(';a;;b', '[^;]*')", "words('hello', '')", "words('^a^b', '^%a')",
      "('hello world'):gsub('o', '0')", "('hello world'):gsub('(%w+)', '<%1>')",
      "('hello world'):gsub('%w+', '%0 %0', 1)", "('abc'):gsub('', '-')", "('abc'):gsub('%w*', 'x')",
      "('abc'):gsub('b*', '-')", "('hello world'):gsub('%w+', {hello = 'HI'})",
      "('hello world'):gsub('%w+', function(w) return w:upper() end)",
      "('hello world'):gsub('%w+', function() return false end)", "('a,b,,c'):gsub(',', ';', 2)",
      "('abc'):gsub('^a', 'A')", "('abc'):gsub('^', '>')", "('50%'):gsub('%%', '%%%%')", "('abc'):gsub('b', 5)",
      "('abc'):gsub('b', 2.5)", "('abc'):gsub('()', '%1')", "('hello world'):gsub('(o)', '[%1%0]')",
      "('abc'):gsub('(b)', '%2')", "('abc'):gsub('b', '%x')", "('abc'):gsub('b', {b = {}})",
      "('abc'):gsub('b', function() return 7 end)", "('abc'):gsub('b')", "('abc'):gsub('b', '', -1)",
      "('a'):find('%')", "('a'):find('[a')", "('a'):find('[')", "('a'):find('(a')", "('a'):find('a)')",
      "('a'):find('%b')", "('a'):find('%bx')", "('a'):find('%f')", "('a'):find('%fa')", "('a'):match('%1')",
      "('a'):match('(a%1)')", "('a'):find(string.rep('(', 33) .. 'a' .. string.rep(')', 33))",
      "('a'):find(string.rep('(', 32) .. 'a' .. string.rep(')', 32))", "string.find()", "('a'):find({})",
      "string.rep('a', 300):match(string.rep('a?', 250))",
  };
  for (const char* expression : expressions)
    EXPECT_EQ(InSandbox(expression), WithStandardLibrary(expression)) << expression;
}

// Backtracking, nesting limits and errors met only where the match reaches them.
TEST(LuaPatterns, SameBacktrackingAndErrorsAsTheStandardLibrary) {
  // A malformed part counts only when the match gets to it: 'b%' on "a" fails at the b and gives
  // nil, while on "b" it reaches the lone % and raises an error. The rows with 199 and 200 repeats
  // of a? straddle the library's matching depth of 200, as each matched a? goes one level deeper
  // on top of the first. Captures use up depth too, which the row with 31 parentheses covers.
  const char* expressions[] = {
      "('a'):find('b%')", "('b'):find('b%')", "('a'):find('x[a')", "('x'):find('x[a')", "('a'):find('b%f')",
      "('a'):find('a%f')", "('a'):find('a%bx')", "('ab'):find('b%b')", "('a'):match('(a')", "('a'):match('()a')",
      "('aa'):match('()a%1')", "('aa'):match('(a)%0')", "('a'):match('a)')", "('ab'):match('(a(b)')",
      "string.rep('a', 300):match(string.rep('a?', 199))", "string.rep('a', 300):match(string.rep('a?', 200))",
      "string.rep('a', 300):match(string.rep('(', 31) .. string.rep('a?', 150) .. string.rep(')', 31))",
      "string.rep('a', 5):match(string.rep('a*', 12) .. 'b')", "string.rep('a', 5):match(string.rep('a*', 199))",
      "string.rep('a', 5):match(string.rep('a-', 199) .. '$')", "string.rep('a', 5):match(string.rep('a-', 200))",
      "('xaaay'):match('x(a-)(a*)y')", "('key = val ue'):match('^(%w+)%s*=%s*(.-)%s*$')",
      "('abcabc'):match('(a(b)c)%1')", "('abab'):match('(ab)%1$')", "('aXbXc'):match('(.-)X(.*)')",
      "('[[x]]'):match('%[(%b[])%]')", "('THE END'):gsub('%f[%w]%w+', '<%0>')", "('end'):find('%f[%z]')",
      "('a.b'):find('%f[.]')", "('abc'):find('[%a-c]+')", "('a-z'):find('[a-]+')", "('-'):find('[-a]')",
      "('^'):find('[%^]')", "('^a'):find('[^^]')", "('a]'):find('[]a]+')", "('a]'):find('[^]a]')",
      "('abc'):match('((a)(b)(c))')", "('hello'):gsub('l+', '%%')", "('hello'):gsub('l', '%')",
      "('x'):gsub('x', '%1')", "('x'):gsub('(x)', '%2')", "('abc'):gsub('%w', '%0%0', 2)",
      "('abc'):gsub('', '')", "('a b c'):gsub('%s*', '_')", "('aaa'):gsub('a-', '!')", "('abc'):gsub('.-$', '!')",
      "words('a1b2c3', '(%a)(%d)')", "words('aaa', 'a-')", "words('x,y,,z', '([^,]*)')", "words('abc', '()')",
      "('a\\0b'):find('\\0')", "('a\\0b'):find('%z')", "('a\\0b'):match('[\\0]')",
      "('a\\0b'):gsub('\\0', '0')", "('a\\0b'):find('%Z+')",
  };
  for (const char* expression : expressions)
    EXPECT_EQ(InSandbox(expression), WithStandardLibrary(expression)) << expression;
}

// Random patterns over a small alphabet against the library, deterministically seeded.
TEST(LuaPatterns, RandomPatternsAgreeWithTheStandardLibrary) {
  // Pieces are joined blindly, so many patterns are malformed, and then the error messages are
  // compared. No piece holds a quote or a backslash, so a pattern can stand between single quotes
  // in the Lua source as it is.
  const char* pieces[] = {"a", "b", ".", "%a", "%d", "[ab]", "[^a]", "*", "+", "-", "?", "(", ")", "()",
                          "%1", "$", "^", "%b()", "%f[a]", "[%d-]", "%"};
  const char* subjects[] = {"aab(ab)1", "ba-b", "", "((a))b", "ab1ab1"};
  // The fixed seed gives the same 400 expressions on each run, so a mismatch can be repeated.
  // Adding a piece or another draw changes the cases that follow.
  uint32_t seed = 12345;
  // A linear congruential generator on unsigned arithmetic, where wrapping is well defined. It
  // returns 15 of the upper bits, because the lowest bits of such a generator repeat after very
  // few steps.
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (int n = 0; n < 400; ++n) {
    std::string pattern;
    // Takes one to seven pieces, so a pattern is never empty here.
    const int length = 1 + static_cast<int>(next() % 7);
    for (int i = 0; i < length; ++i) pattern += pieces[next() % (sizeof(pieces) / sizeof(*pieces))];
    const std::string subject = subjects[next() % (sizeof(subjects) / sizeof(*subjects))];
    const std::string call = next() % 2 == 0 ? "find" : "gsub";
    // Only gsub gets a third argument; its '<%0>' wraps each match, so the result shows where the
    // matches begin and end. A drawn case may read ('ba-b'):gsub('a*', '<%0>').
    const std::string expression = "('" + subject + "'):" + call + "('" + pattern + "'" +
                                   (call == "gsub" ? ", '<%0>'" : "") + ")";
    EXPECT_EQ(InSandbox(expression), WithStandardLibrary(expression)) << expression;
  }
}

// A find or gsub is a single call to the interpreter, so its inner steps have to be charged to the
// instruction count or one call could run almost without end.
TEST(LuaPatterns, BacktrackingCountsAgainstTheInstructionLimit) {
  // The first two rows backtrack over many ways to split the text before the missing b. The third
  // is a plain search: each of 500,000 start positions matches 500,000 characters before the b
  // fails, about 2.5 x 10^11 comparisons, so searches without a pattern must be counted as well.
  for (const char* expression : {"string.rep('a', 40):find(string.rep('a*', 40) .. 'b')",
                                 "string.rep('a', 3000):gsub('.-.-.-.-b', '')",
                                 "string.rep('a', 1e6):find(string.rep('a', 5e5) .. 'b', 1, true)"}) {
    const std::string script = std::string("function format(r) return ") + expression + " end";
    std::u16string out;
    // A processor time that the instruction limit is reached within, also in a sanitized build.
    const LuaLimits limits{16u << 20, LuaLimits{}.instructions, 600'000};
    // The run has to fail as a whole, and the message is checked below because running out of time
    // or memory would also return false.
    EXPECT_FALSE(RunLuaFormat(nullptr, script, "", "", Json::Value(), out, 1, limits)) << expression;
    std::string message;
    WideToUtf8(out, message);
    EXPECT_NE(message.find("instruction limit"), std::string::npos) << expression << " -> " << message;
  }
}

}  // namespace
}  // namespace orvane
