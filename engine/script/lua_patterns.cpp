/*
 * Provides find, match, gmatch and gsub whose matching work is charged to the sandbox's step
 * limit. Each function builds a Matcher with a budget that calls back into LuaSandbox, tries start
 * positions in turn through MatchAt, and pushes results from the matcher's captures before the
 * next attempt. Subjects and patterns are views into Lua strings, so those strings must stay on
 * the stack or in upvalues while a matcher uses them.
 */
#include "engine/script/lua_patterns.h"

#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/script/lua_sandbox.h"
#include "engine/script/lua_values.h"
#include "engine/script/pattern_matcher.h"

// Only trivially destructible locals live in this file's functions (the matcher included): Lua
// errors unwind them with longjmp.

namespace orvane {

namespace {

using pattern::Matcher;
using pattern::Outcome;

static_assert(std::is_trivially_destructible_v<Matcher>, "Lua errors unwind matchers without destructors");

constexpr char kSpecials[] = "^$*+?.([%-";

// A number argument is converted to a string in its stack slot, which then owns the bytes the view
// points to. The slot must not be replaced while the view is in use.
std::string_view StringArgument(lua_State* L, int idx) {
  size_t length = 0;
  const char* text = luaL_checklstring(L, idx, &length);
  return std::string_view(text, length);
}

// The step callback of every matcher here; context is the lua_State that MakeMatcher puts in the
// budget.
bool SpendSteps(void* context, uint64_t steps) {
  return LuaSandbox::Spend(static_cast<lua_State*>(context), steps);
}

Matcher MakeMatcher(lua_State* L, std::string_view subject, std::string_view pattern) {
  return Matcher(subject, pattern, pattern::StepBudget{&SpendSteps, L});
}

// The interpreter's message for a pattern error; "%d" stands for the error's capture index.
const char* MatchErrorFormat(pattern::Error error) {
  // These are luaL_error formats, so "%%" prints one percent sign. Only the capture index message
  // consumes the index argument; the others ignore it.
  switch (error) {
    case pattern::Error::kEndsWithEscape: return "malformed pattern (ends with '%%')";
    case pattern::Error::kMissingBracket: return "malformed pattern (missing ']')";
    case pattern::Error::kMissingBalanceArgs: return "malformed pattern (missing arguments to '%%b')";
    case pattern::Error::kFrontierWithoutSet: return "missing '[' after '%%f' in pattern";
    case pattern::Error::kTooManyCaptures: return "too many captures";
    case pattern::Error::kInvalidPatternCapture: return "invalid pattern capture";
    case pattern::Error::kInvalidCaptureIndex: return "invalid capture index %%%d";
    case pattern::Error::kTooComplex: return "pattern too complex";
    case pattern::Error::kNone: break;
  }
  return "pattern match failed";
}

// One match attempt; raises the pattern's error, or the sandbox's limit once the steps are used up.
bool MatchAt(lua_State* L, Matcher& matcher, size_t start, size_t& end) {
  switch (matcher.MatchAt(start, end)) {
    case Outcome::kMatched: return true;
    case Outcome::kNoMatch: return false;
    case Outcome::kError: luaL_error(L, MatchErrorFormat(matcher.error()), matcher.errorIndex()); break;
    // Charging 0 steps adds no work; the call is there to raise the limit error.
    case Outcome::kOutOfSteps: LuaSandbox::ChargeSteps(L, 0); break;
  }
  return false;
}

// Capture i of a match [start, end): the whole match when the pattern has no captures (i = 0).
void PushCapture(lua_State* L, const Matcher& matcher, std::string_view subject, int i, size_t start, size_t end) {
  // Without captures, "%1" in a replacement arrives as i = 0 and gives the whole match, while "%2"
  // arrives as i = 1 and raises "invalid capture index %2".
  if (i >= matcher.captureCount()) {
    if (i != 0) luaL_error(L, "invalid capture index %%%d", i + 1);
    lua_pushlstring(L, subject.data() + start, end - start);
    return;
  }
  const pattern::Capture& capture = matcher.capture(i);
  // kOpen and kPosition are markers stored in length, so both are ruled out before length is used
  // as a byte count.
  if (capture.length == pattern::Capture::kOpen) luaL_error(L, "unfinished capture");
  if (capture.length == pattern::Capture::kPosition)
    lua_pushinteger(L, static_cast<lua_Integer>(capture.start) + 1);
  else
    lua_pushlstring(L, subject.data() + capture.start, static_cast<size_t>(capture.length));
}

// The captures, or the whole match when there are none and wholeMatch is set.
int PushCaptures(lua_State* L, const Matcher& matcher, std::string_view subject, bool wholeMatch, size_t start,
                 size_t end) {
  const int count = matcher.captureCount() == 0 && wholeMatch ? 1 : matcher.captureCount();
  // Lua promises a C function only LUA_MINSTACK free slots, so room for the captures is reserved
  // before pushing.
  luaL_checkstack(L, count, "too many captures");
  for (int i = 0; i < count; ++i) PushCapture(L, matcher, subject, i, start, end);
  return count;
}

// A 1-based start position; negative counts from the end, before the start means 1.
lua_Integer StartPosition(lua_Integer position, size_t length) {
  // The length is made signed so that it can be negated. For a length of 5, -2 gives 4, and -9 and
  // 0 give 1; 8 comes back as 8, so the caller checks the upper end.
  const auto size = static_cast<lua_Integer>(length);
  if (position >= 0) return position == 0 ? 1 : position;
  if (position < -size) return 1;
  return size + position + 1;
}

// strchr also finds the terminator of kSpecials, so a NUL byte in the pattern is excluded first;
// it is ordinary text.
bool HasSpecials(std::string_view pattern) {
  for (const char c : pattern)
    if (c != '\0' && std::strchr(kSpecials, c) != nullptr) return true;
  return false;
}

// A leading "^" anchors a find, match or gsub at its start.
bool StripAnchor(std::string_view& pattern) {
  // Cuts the "^" from the caller's own view, so the matcher gets only the rest. GmatchStep does
  // not use this and passes its pattern whole.
  if (pattern.empty() || pattern.front() != '^') return false;
  pattern.remove_prefix(1);
  return true;
}

int FindOrMatch(lua_State* L, bool find) {
  const std::string_view subject = StringArgument(L, 1);
  std::string_view pattern = StringArgument(L, 2);
  const lua_Integer init = StartPosition(luaL_optinteger(L, 3, 1), subject.size());
  // One past the end is still a valid start, because an empty pattern matches there: find on "abc"
  // with "" from 4 returns 4 and 3.
  if (init > static_cast<lua_Integer>(subject.size()) + 1) {
    lua_pushnil(L);
    return 1;
  }
  const size_t from = static_cast<size_t>(init - 1);
  if (find && (lua_toboolean(L, 4) || !HasSpecials(pattern))) {
    const size_t rest = subject.size() - from;
    // The plain search bypasses the matcher's budget, so its cost is charged beforehand: 99 bytes
    // left and a 20-byte pattern cost 100 * 2 = 200 steps.
    LuaSandbox::ChargeSteps(L, (rest + 1) * (pattern.size() / 16 + 1));
    const size_t at = subject.find(pattern, from);
    if (at == std::string_view::npos) {
      lua_pushnil(L);
      return 1;
    }
    lua_pushinteger(L, static_cast<lua_Integer>(at) + 1);
    // The end is inclusive and 1-based, which equals the exclusive 0-based end: 3 bytes found at
    // offset 2 give 3 and 5.
    lua_pushinteger(L, static_cast<lua_Integer>(at + pattern.size()));
    return 2;
  }
  const bool anchored = StripAnchor(pattern);
  Matcher matcher = MakeMatcher(L, subject, pattern);
  // The end of the subject is tried too, so that an empty match there is found.
  for (size_t start = from; start <= subject.size(); ++start) {
    size_t end = 0;
    if (MatchAt(L, matcher, start, end)) {
      if (!find) return PushCaptures(L, matcher, subject, true, start, end);
      lua_pushinteger(L, static_cast<lua_Integer>(start) + 1);
      lua_pushinteger(L, static_cast<lua_Integer>(end));
      // wholeMatch is false here: a find without captures returns just the two positions.
      return PushCaptures(L, matcher, subject, false, start, end) + 2;
    }
    // The anchor holds at the start position, not at the subject's first byte: find on "xab" with
    // "^a" from 2 returns 2 and 2.
    if (anchored) break;
  }
  lua_pushnil(L);
  return 1;
}

int PatternFind(lua_State* L) { return FindOrMatch(L, true); }

int PatternMatch(lua_State* L) { return FindOrMatch(L, false); }

// Where the next gmatch step starts, and the end of the last match (an empty match there is skipped).
struct GmatchPosition {
  size_t next;
  size_t lastEnd;
  // Needed because 0 is a real end: an empty match at the start of the subject ends there.
  bool hasLast;
};

// Upvalues 1 to 3 are the subject, the pattern and the position. The matcher is rebuilt on every
// step, so the position is all that carries over.
int GmatchStep(lua_State* L) {
  size_t subjectLength = 0;
  size_t patternLength = 0;
  const char* subjectText = lua_tolstring(L, lua_upvalueindex(1), &subjectLength);
  const char* patternText = lua_tolstring(L, lua_upvalueindex(2), &patternLength);
  auto* state = static_cast<GmatchPosition*>(lua_touserdata(L, lua_upvalueindex(3)));
  const std::string_view subject(subjectText, subjectLength);
  Matcher matcher = MakeMatcher(L, subject, std::string_view(patternText, patternLength));
  for (size_t start = state->next; start <= subject.size(); ++start) {
    size_t end = 0;
    // Skipping a match that ends where the last one did also moves the loop past empty matches. On
    // "ab", "%a*" yields "ab", and the empty match at offset 2 is dropped.
    if (MatchAt(L, matcher, start, end) && !(state->hasLast && end == state->lastEnd)) {
      state->next = state->lastEnd = end;
      state->hasLast = true;
      return PushCaptures(L, matcher, subject, true, start, end);
    }
  }
  // Parks the position past the end, so further calls return nothing as well.
  state->next = subject.size() + 1;
  return 0;
}

int PatternGmatch(lua_State* L) {
  // Both calls are for their checks: afterwards slots 1 and 2 hold strings, which GmatchStep reads
  // without testing for null.
  StringArgument(L, 1);
  StringArgument(L, 2);
  // Extra arguments are dropped so that the userdata lands in slot 3 and the closure takes exactly
  // these three values, in this order.
  lua_settop(L, 2);
  auto* state = static_cast<GmatchPosition*>(lua_newuserdata(L, sizeof(GmatchPosition)));
  *state = GmatchPosition{0, 0, false};
  lua_pushcclosure(L, GmatchStep, 3);
  return 1;
}

// The replacement text with "%0" to "%9" and "%%" expanded.
void AddReplacementText(lua_State* L, luaL_Buffer* buffer, const Matcher& matcher, std::string_view subject,
                        size_t start, size_t end) {
  size_t length = 0;
  const char* replacement = lua_tolstring(L, 3, &length);
  for (size_t i = 0; i < length; ++i) {
    const char c = replacement[i];
    if (c != '%') {
      luaL_addchar(buffer, c);
      continue;
    }
    // A "%" at the very end leaves i equal to length and reaches the error branch.
    const char escaped = ++i < length ? replacement[i] : '\0';
    if (escaped == '0') {
      luaL_addlstring(buffer, subject.data() + start, end - start);
    } else if (escaped >= '1' && escaped <= '9') {
      PushCapture(L, matcher, subject, escaped - '1', start, end);
      // A position capture is a number, so it is turned into text. The original beneath it is
      // removed, because luaL_addvalue takes one value and the buffer expects nothing else left
      // above it.
      luaL_tolstring(L, -1, nullptr);
      lua_remove(L, -2);
      luaL_addvalue(buffer);
    } else if (escaped == '%' && i < length) {
      luaL_addchar(buffer, '%');
    } else {
      luaL_error(L, "invalid use of '%c' in replacement string", '%');
    }
  }
}

// The replacement of one match by a string, a function's result or a table's value; false and
// nil keep the match.
void AddReplacement(lua_State* L, luaL_Buffer* buffer, const Matcher& matcher, std::string_view subject,
                    size_t start, size_t end, int replacementType) {
  if (replacementType == LUA_TFUNCTION) {
    lua_pushvalue(L, 3);
    // PushCaptures runs before the call, placing the arguments above the function and supplying
    // their count.
    lua_call(L, PushCaptures(L, matcher, subject, true, start, end), 1);
  } else if (replacementType == LUA_TTABLE) {
    // The key is the first capture, or the whole match when the pattern has none.
    PushCapture(L, matcher, subject, 0, start, end);
    lua_gettable(L, 3);
  } else {
    AddReplacementText(L, buffer, matcher, subject, start, end);
    return;
  }
  if (!lua_toboolean(L, -1)) {
    lua_pop(L, 1);
    lua_pushlstring(L, subject.data() + start, end - start);
  } else if (!lua_isstring(L, -1)) {
    luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
  }
  luaL_addvalue(buffer);
}

int PatternGsub(lua_State* L) {
  const std::string_view subject = StringArgument(L, 1);
  std::string_view pattern = StringArgument(L, 2);
  const int replacementType = lua_type(L, 3);
  // A subject of n bytes has n + 1 start positions, so the default limit cuts nothing short.
  const lua_Integer most = luaL_optinteger(L, 4, static_cast<lua_Integer>(subject.size()) + 1);
  // A number replacement is written as Lua writes numbers, whatever the locale.
  if (replacementType == LUA_TNUMBER) ToTextArgument(L, 3);
  luaL_argcheck(L, replacementType == LUA_TNUMBER || replacementType == LUA_TSTRING ||
                       replacementType == LUA_TFUNCTION || replacementType == LUA_TTABLE,
                3, "string/function/table expected");
  const bool anchored = StripAnchor(pattern);
  luaL_Buffer buffer;
  // From here on the buffer may keep its own value on the stack, so arguments are read by absolute
  // index and each replacement must leave the stack balanced.
  luaL_buffinit(L, &buffer);
  Matcher matcher = MakeMatcher(L, subject, pattern);
  size_t at = 0;
  size_t lastEnd = 0;
  bool hasLast = false;
  lua_Integer replaced = 0;
  while (replaced < most) {
    size_t end = 0;
    // An empty match at the last end is refused, and the next byte is copied instead, which keeps
    // the loop moving. Replacing "b*" by "-" in "abc" gives "-a-c-" with 3 replacements.
    if (MatchAt(L, matcher, at, end) && !(hasLast && end == lastEnd)) {
      ++replaced;
      AddReplacement(L, &buffer, matcher, subject, at, end, replacementType);
      at = lastEnd = end;
      hasLast = true;
    } else if (at < subject.size()) {
      luaL_addchar(&buffer, subject[at++]);
    } else {
      break;
    }
    if (anchored) break;
  }
  // Adds the rest of the subject that was not reached, whether the count limit, the anchor or the
  // end stopped the loop.
  luaL_addlstring(&buffer, subject.data() + at, subject.size() - at);
  luaL_pushresult(&buffer);
  lua_pushinteger(L, replaced);
  return 2;
}

}  // namespace

// Expects the target table on top of the stack and leaves it there; existing fields with these
// four names are overwritten.
void InstallCountedPatterns(lua_State* L) {
  static constexpr luaL_Reg kFunctions[] = {
      {"find", PatternFind}, {"match", PatternMatch}, {"gmatch", PatternGmatch}, {"gsub", PatternGsub},
      {nullptr, nullptr}};
  luaL_setfuncs(L, kFunctions, 0);
}

}  // namespace orvane
