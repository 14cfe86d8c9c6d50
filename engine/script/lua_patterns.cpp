#include "engine/script/lua_patterns.h"

#include <cstddef>
#include <cstring>

#include "engine/script/lua_sandbox.h"
#include "engine/script/lua_values.h"

// Only trivially destructible locals live in this file's functions: Lua errors unwind them
// with longjmp.

namespace orvane {

namespace {

constexpr int kMaxCaptures = 32;
constexpr int kMaxDepth = 200;
constexpr ptrdiff_t kCapUnfinished = -1;
constexpr ptrdiff_t kCapPosition = -2;
constexpr unsigned kStepsPerCharge = 256;

struct MatchState {
  const char* srcInit;
  const char* srcEnd;
  const char* patternEnd;
  lua_State* L;
  int level;
  int depth;
  unsigned steps;
  struct {
    const char* init;
    ptrdiff_t len;
  } capture[kMaxCaptures];
};

void Step(MatchState* ms) {
  if (++ms->steps < kStepsPerCharge) return;
  ms->steps = 0;
  LuaSandbox::ChargeSteps(ms->L, kStepsPerCharge);
}

// Character classes of the "C" locale, whatever the process locale is.
bool IsLower(int c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(int c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsAlpha(int c) { return IsLower(c) || IsUpper(c); }
bool IsControl(int c) { return c < 32 || c == 127; }
bool IsGraph(int c) { return c > 32 && c < 127; }
bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsHex(int c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsPunct(int c) { return IsGraph(c) && !IsAlpha(c) && !IsDigit(c); }

int Lower(int c) { return IsUpper(c) ? c - 'A' + 'a' : c; }

bool MatchClass(int c, int cl) {
  bool res;
  switch (Lower(cl)) {
    case 'a': res = IsAlpha(c); break;
    case 'c': res = IsControl(c); break;
    case 'd': res = IsDigit(c); break;
    case 'g': res = IsGraph(c); break;
    case 'l': res = IsLower(c); break;
    case 'p': res = IsPunct(c); break;
    case 's': res = IsSpace(c); break;
    case 'u': res = IsUpper(c); break;
    case 'w': res = IsAlpha(c) || IsDigit(c); break;
    case 'x': res = IsHex(c); break;
    default: return cl == c;
  }
  return IsUpper(cl) ? !res : res;
}

// The end of the single-character class at p.
const char* ClassEnd(MatchState* ms, const char* p) {
  if (*p++ == '%') {
    if (p == ms->patternEnd) luaL_error(ms->L, "malformed pattern (ends with '%%')");
    return p + 1;
  }
  if (p[-1] == '[') {
    if (p < ms->patternEnd && *p == '^') ++p;
    do {
      if (p == ms->patternEnd) luaL_error(ms->L, "malformed pattern (missing ']')");
      const char c = *p++;
      if (c == '%' && p < ms->patternEnd) ++p;
    } while (p == ms->patternEnd || *p != ']');
    return p + 1;
  }
  return p;
}

// p at '[', classEnd at its ']'.
bool MatchBracketClass(int c, const char* p, const char* classEnd) {
  bool found = true;
  if (p[1] == '^') {
    found = false;
    ++p;
  }
  while (++p < classEnd) {
    if (*p == '%') {
      ++p;
      if (MatchClass(c, static_cast<unsigned char>(*p))) return found;
    } else if (p[1] == '-' && p + 2 < classEnd) {
      p += 2;
      if (static_cast<unsigned char>(p[-2]) <= c && c <= static_cast<unsigned char>(*p)) return found;
    } else if (static_cast<unsigned char>(*p) == c) {
      return found;
    }
  }
  return !found;
}

bool SingleMatch(MatchState* ms, const char* s, const char* p, const char* ep) {
  if (s >= ms->srcEnd) return false;
  const int c = static_cast<unsigned char>(*s);
  switch (*p) {
    case '.': return true;
    case '%': return MatchClass(c, static_cast<unsigned char>(p[1]));
    case '[': return MatchBracketClass(c, p, ep - 1);
    default: return static_cast<unsigned char>(*p) == c;
  }
}

const char* Match(MatchState* ms, const char* s, const char* p);

const char* MatchBalance(MatchState* ms, const char* s, const char* p) {
  if (p >= ms->patternEnd - 1) luaL_error(ms->L, "malformed pattern (missing arguments to '%%b')");
  if (s >= ms->srcEnd || *s != *p) return nullptr;
  const char open = *p;
  const char close = p[1];
  int depth = 1;
  while (++s < ms->srcEnd) {
    Step(ms);
    if (*s == close) {
      if (--depth == 0) return s + 1;
    } else if (*s == open) {
      ++depth;
    }
  }
  return nullptr;
}

const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
  ptrdiff_t i = 0;
  while (SingleMatch(ms, s + i, p, ep)) {
    Step(ms);
    ++i;
  }
  for (; i >= 0; --i) {
    if (const char* res = Match(ms, s + i, ep + 1)) return res;
  }
  return nullptr;
}

const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
  for (;;) {
    if (const char* res = Match(ms, s, ep + 1)) return res;
    if (!SingleMatch(ms, s, p, ep)) return nullptr;
    ++s;
  }
}

const char* StartCapture(MatchState* ms, const char* s, const char* p, ptrdiff_t what) {
  if (ms->level >= kMaxCaptures) luaL_error(ms->L, "too many captures");
  ms->capture[ms->level].init = s;
  ms->capture[ms->level].len = what;
  ++ms->level;
  const char* res = Match(ms, s, p);
  if (res == nullptr) --ms->level;
  return res;
}

const char* EndCapture(MatchState* ms, const char* s, const char* p) {
  int open = ms->level - 1;
  while (open >= 0 && ms->capture[open].len != kCapUnfinished) --open;
  if (open < 0) luaL_error(ms->L, "invalid pattern capture");
  ms->capture[open].len = s - ms->capture[open].init;
  const char* res = Match(ms, s, p);
  if (res == nullptr) ms->capture[open].len = kCapUnfinished;
  return res;
}

int CheckCapture(MatchState* ms, int l) {
  l -= '1';
  if (l < 0 || l >= ms->level || ms->capture[l].len == kCapUnfinished)
    return luaL_error(ms->L, "invalid capture index %%%d", l + 1);
  return l;
}

const char* MatchCapture(MatchState* ms, const char* s, int l) {
  l = CheckCapture(ms, l);
  const size_t len = static_cast<size_t>(ms->capture[l].len);
  if (static_cast<size_t>(ms->srcEnd - s) >= len && std::memcmp(ms->capture[l].init, s, len) == 0) return s + len;
  return nullptr;
}

const char* Match(MatchState* ms, const char* s, const char* p) {
  if (++ms->depth > kMaxDepth) luaL_error(ms->L, "pattern too complex");
  for (;;) {
    Step(ms);
    if (p == ms->patternEnd) break;
    bool literal = false;
    switch (*p) {
      case '(':
        s = p + 1 < ms->patternEnd && p[1] == ')' ? StartCapture(ms, s, p + 2, kCapPosition)
                                                  : StartCapture(ms, s, p + 1, kCapUnfinished);
        --ms->depth;
        return s;
      case ')':
        s = EndCapture(ms, s, p + 1);
        --ms->depth;
        return s;
      case '$':
        if (p + 1 != ms->patternEnd) {
          literal = true;
          break;
        }
        --ms->depth;
        return s == ms->srcEnd ? s : nullptr;
      case '%':
        if (p + 1 >= ms->patternEnd) {
          literal = true;
          break;
        }
        if (p[1] == 'b') {
          s = MatchBalance(ms, s, p + 2);
          if (s == nullptr) break;
          p += 4;
          continue;
        }
        if (p[1] == 'f') {
          p += 2;
          if (p >= ms->patternEnd || *p != '[') luaL_error(ms->L, "missing '[' after '%%f' in pattern");
          const char* ep = ClassEnd(ms, p);
          const int previous = s == ms->srcInit ? 0 : static_cast<unsigned char>(s[-1]);
          const int current = s < ms->srcEnd ? static_cast<unsigned char>(*s) : 0;
          if (!MatchBracketClass(previous, p, ep - 1) && MatchBracketClass(current, p, ep - 1)) {
            p = ep;
            continue;
          }
          s = nullptr;
          break;
        }
        if (IsDigit(static_cast<unsigned char>(p[1]))) {
          s = MatchCapture(ms, s, static_cast<unsigned char>(p[1]));
          if (s == nullptr) break;
          p += 2;
          continue;
        }
        literal = true;
        break;
      default:
        literal = true;
        break;
    }
    if (!literal) break;
    const char* ep = ClassEnd(ms, p);
    const char next = ep < ms->patternEnd ? *ep : '\0';
    if (!SingleMatch(ms, s, p, ep)) {
      if (next == '*' || next == '?' || next == '-') {
        p = ep + 1;
        continue;
      }
      s = nullptr;
      break;
    }
    if (next == '?') {
      if (const char* res = Match(ms, s + 1, ep + 1)) {
        s = res;
        break;
      }
      p = ep + 1;
      continue;
    }
    if (next == '+') {
      s = MaxExpand(ms, s + 1, p, ep);
      break;
    }
    if (next == '*') {
      s = MaxExpand(ms, s, p, ep);
      break;
    }
    if (next == '-') {
      s = MinExpand(ms, s, p, ep);
      break;
    }
    ++s;
    p = ep;
  }
  --ms->depth;
  return s;
}

void PrepareState(MatchState* ms, lua_State* L, const char* s, size_t ls, const char* p, size_t lp) {
  ms->L = L;
  ms->srcInit = s;
  ms->srcEnd = s + ls;
  ms->patternEnd = p + lp;
  ms->level = 0;
  ms->depth = 0;
  ms->steps = 0;
}

void ResetState(MatchState* ms) {
  ms->level = 0;
  ms->depth = 0;
}

void PushOneCapture(MatchState* ms, int i, const char* s, const char* e) {
  if (i >= ms->level) {
    if (i != 0) luaL_error(ms->L, "invalid capture index %%%d", i + 1);
    lua_pushlstring(ms->L, s, static_cast<size_t>(e - s));
    return;
  }
  const ptrdiff_t len = ms->capture[i].len;
  if (len == kCapUnfinished) luaL_error(ms->L, "unfinished capture");
  if (len == kCapPosition)
    lua_pushinteger(ms->L, (ms->capture[i].init - ms->srcInit) + 1);
  else
    lua_pushlstring(ms->L, ms->capture[i].init, static_cast<size_t>(len));
}

int PushCaptures(MatchState* ms, const char* s, const char* e) {
  const int count = (ms->level == 0 && s != nullptr) ? 1 : ms->level;
  luaL_checkstack(ms->L, count, "too many captures");
  for (int i = 0; i < count; ++i) PushOneCapture(ms, i, s, e);
  return count;
}

// A start position of string.find and string.match: negative counts from the end.
size_t StartPosition(lua_Integer pos, size_t length) {
  if (pos > 0) return static_cast<size_t>(pos);
  if (pos == 0) return 1;
  if (pos < -static_cast<lua_Integer>(length)) return 1;
  return length + static_cast<size_t>(pos) + 1;
}

bool HasSpecials(const char* p, size_t lp) {
  for (size_t i = 0; i < lp; ++i) {
    if (std::strchr("^$*+?.([%-", p[i]) != nullptr && p[i] != '\0') return true;
  }
  return false;
}

const char* FindPlain(const char* s, size_t ls, const char* p, size_t lp) {
  if (lp == 0) return s;
  if (lp > ls) return nullptr;
  for (size_t i = 0; i + lp <= ls; ++i) {
    if (std::memcmp(s + i, p, lp) == 0) return s + i;
  }
  return nullptr;
}

int FindOrMatch(lua_State* L, bool find) {
  size_t ls = 0;
  size_t lp = 0;
  const char* s = luaL_checklstring(L, 1, &ls);
  const char* p = luaL_checklstring(L, 2, &lp);
  const size_t init = StartPosition(luaL_optinteger(L, 3, 1), ls);
  if (init > ls + 1) {
    lua_pushnil(L);
    return 1;
  }
  if (find && (lua_toboolean(L, 4) || !HasSpecials(p, lp))) {
    LuaSandbox::ChargeSteps(L, (ls - init + 1) * (lp / 16 + 1));
    if (const char* at = FindPlain(s + init - 1, ls - init + 1, p, lp)) {
      lua_pushinteger(L, (at - s) + 1);
      lua_pushinteger(L, static_cast<lua_Integer>((at - s) + lp));
      return 2;
    }
    lua_pushnil(L);
    return 1;
  }
  MatchState ms;
  const bool anchor = lp > 0 && *p == '^';
  if (anchor) {
    ++p;
    --lp;
  }
  PrepareState(&ms, L, s, ls, p, lp);
  const char* s1 = s + init - 1;
  do {
    ResetState(&ms);
    if (const char* e = Match(&ms, s1, p)) {
      if (!find) return PushCaptures(&ms, s1, e);
      lua_pushinteger(L, (s1 - s) + 1);
      lua_pushinteger(L, e - s);
      return PushCaptures(&ms, nullptr, nullptr) + 2;
    }
  } while (s1++ < ms.srcEnd && !anchor);
  lua_pushnil(L);
  return 1;
}

int CountedFind(lua_State* L) { return FindOrMatch(L, true); }

int CountedMatch(lua_State* L) { return FindOrMatch(L, false); }

struct GmatchState {
  const char* src;
  const char* pattern;
  const char* lastMatch;
  MatchState ms;
};

int GmatchStep(lua_State* L) {
  auto* gm = static_cast<GmatchState*>(lua_touserdata(L, lua_upvalueindex(3)));
  gm->ms.L = L;
  for (const char* src = gm->src; src <= gm->ms.srcEnd; ++src) {
    ResetState(&gm->ms);
    const char* e = Match(&gm->ms, src, gm->pattern);
    if (e != nullptr && e != gm->lastMatch) {
      gm->src = gm->lastMatch = e;
      return PushCaptures(&gm->ms, src, e);
    }
  }
  return 0;
}

int CountedGmatch(lua_State* L) {
  size_t ls = 0;
  size_t lp = 0;
  const char* s = luaL_checklstring(L, 1, &ls);
  const char* p = luaL_checklstring(L, 2, &lp);
  lua_settop(L, 2);
  auto* gm = static_cast<GmatchState*>(lua_newuserdata(L, sizeof(GmatchState)));
  PrepareState(&gm->ms, L, s, ls, p, lp);
  gm->src = s;
  gm->pattern = p;
  gm->lastMatch = nullptr;
  // The strings stay referenced as upvalues, so the pointers stay valid.
  lua_pushcclosure(L, GmatchStep, 3);
  return 1;
}

void AddReplacementString(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
  size_t l = 0;
  const char* news = lua_tolstring(ms->L, 3, &l);
  for (size_t i = 0; i < l; ++i) {
    if (news[i] != '%') {
      luaL_addchar(b, news[i]);
      continue;
    }
    ++i;
    if (i >= l || !IsDigit(static_cast<unsigned char>(news[i]))) {
      if (i >= l || news[i] != '%') luaL_error(ms->L, "invalid use of '%c' in replacement string", '%');
      luaL_addchar(b, news[i]);
    } else if (news[i] == '0') {
      luaL_addlstring(b, s, static_cast<size_t>(e - s));
    } else {
      PushOneCapture(ms, news[i] - '1', s, e);
      luaL_tolstring(ms->L, -1, nullptr);
      lua_remove(ms->L, -2);
      luaL_addvalue(b);
    }
  }
}

void AddReplacement(MatchState* ms, luaL_Buffer* b, const char* s, const char* e, int replType) {
  lua_State* L = ms->L;
  switch (replType) {
    case LUA_TFUNCTION: {
      lua_pushvalue(L, 3);
      const int n = PushCaptures(ms, s, e);
      lua_call(L, n, 1);
      break;
    }
    case LUA_TTABLE:
      PushOneCapture(ms, 0, s, e);
      lua_gettable(L, 3);
      break;
    default:
      AddReplacementString(ms, b, s, e);
      return;
  }
  if (!lua_toboolean(L, -1)) {
    lua_pop(L, 1);
    lua_pushlstring(L, s, static_cast<size_t>(e - s));
  } else if (!lua_isstring(L, -1)) {
    luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
  }
  luaL_addvalue(b);
}

int CountedGsub(lua_State* L) {
  size_t srcLength = 0;
  size_t lp = 0;
  const char* src = luaL_checklstring(L, 1, &srcLength);
  const char* p = luaL_checklstring(L, 2, &lp);
  const char* lastMatch = nullptr;
  const int replType = lua_type(L, 3);
  const lua_Integer maxReplacements = luaL_optinteger(L, 4, static_cast<lua_Integer>(srcLength) + 1);
  // A number replacement is written as Lua writes numbers, whatever the locale.
  if (replType == LUA_TNUMBER) ToTextArgument(L, 3);
  luaL_argcheck(L, replType == LUA_TNUMBER || replType == LUA_TSTRING || replType == LUA_TFUNCTION ||
                       replType == LUA_TTABLE,
                3, "string/function/table expected");
  const bool anchor = lp > 0 && *p == '^';
  if (anchor) {
    ++p;
    --lp;
  }
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  MatchState ms;
  PrepareState(&ms, L, src, srcLength, p, lp);
  lua_Integer n = 0;
  while (n < maxReplacements) {
    ResetState(&ms);
    const char* e = Match(&ms, src, p);
    if (e != nullptr && e != lastMatch) {
      ++n;
      AddReplacement(&ms, &b, src, e, replType);
      src = lastMatch = e;
    } else if (src < ms.srcEnd) {
      luaL_addchar(&b, *src++);
    } else {
      break;
    }
    if (anchor) break;
  }
  luaL_addlstring(&b, src, static_cast<size_t>(ms.srcEnd - src));
  luaL_pushresult(&b);
  lua_pushinteger(L, n);
  return 2;
}

}  // namespace

void InstallCountedPatterns(lua_State* L) {
  static constexpr luaL_Reg kFunctions[] = {
      {"find", CountedFind}, {"match", CountedMatch}, {"gmatch", CountedGmatch}, {"gsub", CountedGsub},
      {nullptr, nullptr}};
  luaL_setfuncs(L, kFunctions, 0);
}

}  // namespace orvane
