/*
 * Matches a pattern against the subject from one given start, without recursion. MatchAt reads one
 * item at a time straight from the pattern text, moves through subject and pattern, and records
 * the choices it could take otherwise on a fixed stack, alternatives_. When an item fails,
 * Backtrack unwinds that stack, undoing captures on the way, until an entry offers another
 * position to go on from. The work of all these loops is counted by Step, which asks the budget in
 * batches and can end the match. Captures and errors are members that the next MatchAt overwrites.
 */
#include "engine/script/pattern_matcher.h"

#include <cstring>

namespace orvane::pattern {

namespace {

constexpr char kEscape = '%';
// The budget is asked once per 256 steps. MatchAt does not reset the counter, so many short
// attempts add up to a charge as well.
constexpr uint32_t kStepsPerCharge = 256;

// Plain ASCII ranges keep the classes independent of the locale; a byte above 127 is no letter, so
// "%a" rejects it and "%A" accepts it.
bool IsLower(int c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(int c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsAlpha(int c) { return IsLower(c) || IsUpper(c); }
bool IsGraph(int c) { return c > 32 && c < 127; }

}  // namespace

bool MatchesClass(unsigned char c, unsigned char classLetter) {
  bool in = false;
  // Setting bit 0x20 folds the class letter to lower case, and an upper-case letter inverts the
  // answer: for "%D" and '7', in is true and the result false. A character that names no class, as
  // in "%.", stands for itself.
  switch (classLetter | 0x20) {
    case 'a': in = IsAlpha(c); break;
    case 'c': in = c < 32 || c == 127; break;
    case 'd': in = IsDigit(c); break;
    case 'g': in = IsGraph(c); break;
    case 'l': in = IsLower(c); break;
    case 'p': in = IsGraph(c) && !IsAlpha(c) && !IsDigit(c); break;
    case 's': in = c == ' ' || (c >= '\t' && c <= '\r'); break;
    case 'u': in = IsUpper(c); break;
    case 'w': in = IsAlpha(c) || IsDigit(c); break;
    case 'x': in = IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); break;
    case 'z': in = c == 0; break;  // the interpreter's library still knows it
    default: return classLetter == c;
  }
  return IsUpper(classLetter) ? !in : in;
}

// A set "[...]" starting at at: the offset after its closing "]". The first member (after an
// optional "^") is never the closing one, and "%" escapes the character after it.
size_t Matcher::SetEnd(size_t at, Error& malformed) const {
  size_t q = at + 1;
  if (q < pattern_.size() && pattern_[q] == '^') ++q;
  // The body runs before the first test for "]", so in "[]]" the first "]" is a member and the
  // result is offset 3. When the pattern runs out, the condition lets the loop go round once more,
  // and the check at its top reports the missing bracket.
  do {
    if (q >= pattern_.size()) {
      malformed = Error::kMissingBracket;
      return pattern_.size();
    }
    const char c = pattern_[q++];
    if (c == kEscape && q < pattern_.size()) ++q;
  } while (q >= pattern_.size() || pattern_[q] != ']');
  return q + 1;
}

// Items are parsed again whenever they are reached, also from Backtrack, so an offset into the
// pattern is all that an alternative needs to store. A "^" has no special meaning here, not even
// at offset 0: it is read as a literal character.
Matcher::Item Matcher::ReadItem(size_t at) const {
  Item item;
  const size_t size = pattern_.size();
  if (at >= size) return item;
  const char c = pattern_[at];
  // A lone "%" at the end sees '\0' here, passes the escape tests below and is reported as
  // kEndsWithEscape.
  const char following = at + 1 < size ? pattern_[at + 1] : '\0';
  auto malformed = [&](Error error) {
    item.kind = ItemKind::kMalformed;
    item.malformed = error;
    return item;
  };
  if (c == '(') {
    item.kind = following == ')' ? ItemKind::kOpenPosition : ItemKind::kOpen;
    item.next = at + (following == ')' ? 2 : 1);
    return item;
  }
  if (c == ')') {
    item.kind = ItemKind::kClose;
    item.next = at + 1;
    return item;
  }
  // Anywhere but at the very end, "$" falls through to the single characters: "a$b" looks for a
  // literal "$".
  if (c == '$' && at + 1 == size) {
    item.kind = ItemKind::kEndAnchor;
    item.next = size;
    return item;
  }
  if (c == kEscape && following == 'b') {
    // "%bxy" needs four characters. x and y are taken as they stand, so neither can be a class or
    // an escape.
    if (at + 3 >= size) return malformed(Error::kMissingBalanceArgs);
    item.kind = ItemKind::kBalance;
    item.classBegin = at + 2;
    item.next = at + 4;
    return item;
  }
  if (c == kEscape && following == 'f') {
    if (at + 2 >= size || pattern_[at + 2] != '[') return malformed(Error::kFrontierWithoutSet);
    Error error = Error::kNone;
    item.classEnd = SetEnd(at + 2, error);
    if (error != Error::kNone) return malformed(error);
    item.kind = ItemKind::kFrontier;
    item.classBegin = at + 2;
    item.next = item.classEnd;
    return item;
  }
  if (c == kEscape && IsDigit(static_cast<unsigned char>(following)) && at + 1 < size) {
    item.kind = ItemKind::kBackReference;
    item.classBegin = at + 1;
    item.next = at + 2;
    return item;
  }
  // A single-character class, then an optional repetition.
  item.kind = ItemKind::kSingle;
  // classBegin and classEnd enclose the class without its repetition sign, while next lies behind
  // both: "%d+x" gives 0, 2 and 3.
  item.classBegin = at;
  if (c == kEscape) {
    if (at + 1 >= size) return malformed(Error::kEndsWithEscape);
    item.classEnd = at + 2;
  } else if (c == '[') {
    Error error = Error::kNone;
    item.classEnd = SetEnd(at, error);
    if (error != Error::kNone) return malformed(error);
  } else {
    item.classEnd = at + 1;
  }
  item.next = item.classEnd;
  // Captures, "%b", "%f" and back references have returned by now, so a repetition sign after one
  // of them is read as an item of its own: in "(ab)*" the "*" is a literal star.
  if (item.classEnd < size) {
    switch (pattern_[item.classEnd]) {
      case '*': item.repeat = Repeat::kStar; break;
      case '+': item.repeat = Repeat::kPlus; break;
      case '-': item.repeat = Repeat::kLazy; break;
      case '?': item.repeat = Repeat::kOptional; break;
      default: break;
    }
    if (item.repeat != Repeat::kOnce) ++item.next;
  }
  return item;
}

// Members of a set between its "[" (or "[^") and its final "]": "%x" classes, ranges "a-z"
// whose "-" is not the last member, and single characters.
bool Matcher::InSet(unsigned char c, size_t setBegin, size_t setEnd) const {
  size_t q = setBegin + 1;
  // A range must end before this bracket: in "[a-z]" the "-" joins two members, in "[a-]" it is a
  // plain member. After a class, as in "[%a-z]", it is a plain member too.
  const size_t last = setEnd - 1;  // the closing "]"
  const bool negated = pattern_[q] == '^';
  if (negated) ++q;
  for (; q < last; ++q) {
    const unsigned char member = static_cast<unsigned char>(pattern_[q]);
    if (member == kEscape) {
      ++q;
      if (MatchesClass(c, static_cast<unsigned char>(pattern_[q]))) return !negated;
    } else if (q + 2 < last && pattern_[q + 1] == '-') {
      if (member <= c && c <= static_cast<unsigned char>(pattern_[q + 2])) return !negated;
      q += 2;
    } else if (member == c) {
      return !negated;
    }
  }
  return negated;
}

bool Matcher::MatchesSingle(size_t position, const Item& item) const {
  // No class matches past the end, not even "." or a negated set; this also stops the loops that
  // extend a run.
  if (position >= subject_.size()) return false;
  const unsigned char c = static_cast<unsigned char>(subject_[position]);
  const char first = pattern_[item.classBegin];
  if (first == '.') return true;
  if (first == kEscape) return MatchesClass(c, static_cast<unsigned char>(pattern_[item.classBegin + 1]));
  if (first == '[') return InSet(c, item.classBegin, item.classEnd);
  return static_cast<unsigned char>(first) == c;
}

// False means the budget refused. The counter starts again from 0, so a later call may return
// true; outOfSteps_ stays set and is what MatchAt checks.
bool Matcher::Step() {
  if (++steps_ < kStepsPerCharge) return true;
  steps_ = 0;
  if (budget_.spend == nullptr || budget_.spend(budget_.context, kStepsPerCharge)) return true;
  outOfSteps_ = true;
  return false;
}

bool Matcher::Fail(Error error, int index) {
  error_ = error;
  errorIndex_ = index;
  return false;
}

// An item on the current path holds at most one entry, however long its run, so the depth grows
// with the pattern and not with the subject. A full stack is an error, not a mismatch.
bool Matcher::Push(const Alternative& alternative) {
  if (open_ >= kMaxOpenAlternatives) return Fail(Error::kTooComplex);
  alternatives_[static_cast<size_t>(open_++)] = alternative;
  return true;
}

// From the character after an opening one at position: the offset after its balancing close.
size_t Matcher::Balanced(size_t position, unsigned char open, unsigned char close, bool& found) {
  found = false;
  if (position >= subject_.size() || static_cast<unsigned char>(subject_[position]) != open) return position;
  int depth = 1;
  for (size_t q = position + 1; q < subject_.size(); ++q) {
    if (!Step()) return position;
    const unsigned char c = static_cast<unsigned char>(subject_[q]);
    // The closing character is tested first so that equal delimiters work: with "%b''" the second
    // quote closes the first and does not open another level.
    if (c == close) {
      if (--depth == 0) {
        found = true;
        return q + 1;
      }
    } else if (c == open) {
      ++depth;
    }
  }
  return position;
}

// Entries come off newest first. The undo entries lie between the choices, so the captures are
// back to their state at the time of a choice when that choice is taken up again.
bool Matcher::Backtrack(size_t& position, size_t& item) {
  while (open_ > 0) {
    if (!Step()) return false;
    Alternative& top = alternatives_[static_cast<size_t>(open_ - 1)];
    switch (top.kind) {
      case AlternativeKind::kUndoOpen:
        --level_;
        --open_;
        continue;
      case AlternativeKind::kUndoClose:
        captures_[static_cast<size_t>(top.capture)].length = Capture::kOpen;
        --open_;
        continue;
      case AlternativeKind::kSkipOptional:
        position = top.position;
        item = top.item;
        --open_;
        return true;
      // The entry stays on the stack and gives back one character per visit. For "a*ab" on "aaab"
      // the run takes 3 characters and the next "a" fails; with count 2 the match goes on at
      // position 2 and ends at 4. Count 0 has then been tried already, so the entry is dropped.
      case AlternativeKind::kShorterRun: {
        if (top.count == 0) {
          --open_;
          continue;
        }
        --top.count;
        position = top.position + top.count;
        item = ReadItem(top.item).next;
        return true;
      }
      // The reverse of a greedy run: each visit takes one more character, if it matches, and tries
      // the rest of the pattern again. "a-b" on "aab" tries the "b" at 0, 1 and 2.
      case AlternativeKind::kLongerLazyRun: {
        const Item lazy = ReadItem(top.item);
        if (!MatchesSingle(top.position, lazy)) {
          --open_;
          continue;
        }
        position = ++top.position;
        item = lazy.next;
        return true;
      }
    }
  }
  return false;
}

// Items are taken in their preferred way first, so the first match found is the result, not
// necessarily the longest. end is set only with kMatched.
Outcome Matcher::MatchAt(size_t start, size_t& end) {
  level_ = 0;
  open_ = 0;
  error_ = Error::kNone;
  size_t position = start;
  size_t at = 0;
  for (;;) {
    bool continues = Step();
    if (continues) {
      const Item item = ReadItem(at);
      continues = false;
      switch (item.kind) {
        case ItemKind::kEnd:
          end = position;
          return Outcome::kMatched;
        case ItemKind::kMalformed:
          Fail(item.malformed);
          break;
        case ItemKind::kOpen:
        case ItemKind::kOpenPosition:
          if (level_ >= kMaxCaptures) {
            Fail(Error::kTooManyCaptures);
            break;
          }
          captures_[static_cast<size_t>(level_)] = {position, item.kind == ItemKind::kOpenPosition
                                                                  ? Capture::kPosition
                                                                  : Capture::kOpen};
          ++level_;
          continues = Push({AlternativeKind::kUndoOpen, 0, 0, 0, 0});
          break;
        case ItemKind::kClose: {
          // Captures nest, so ")" closes the newest one still open: in "((a)b)" the first ")"
          // closes index 1 and the second index 0. Position captures are passed over.
          int open = level_ - 1;
          while (open >= 0 && captures_[static_cast<size_t>(open)].length != Capture::kOpen) --open;
          if (open < 0) {
            Fail(Error::kInvalidPatternCapture);
            break;
          }
          Capture& closed = captures_[static_cast<size_t>(open)];
          closed.length = static_cast<ptrdiff_t>(position - closed.start);
          continues = Push({AlternativeKind::kUndoClose, open, 0, 0, 0});
          break;
        }
        case ItemKind::kEndAnchor:
          if (position == subject_.size()) {
            end = position;
            return Outcome::kMatched;
          }
          break;
        case ItemKind::kBalance: {
          bool found = false;
          position = Balanced(position, static_cast<unsigned char>(pattern_[item.classBegin]),
                              static_cast<unsigned char>(pattern_[item.classBegin + 1]), found);
          continues = found;
          break;
        }
        case ItemKind::kFrontier: {
          // Both edges of the subject count as a zero byte. "%f[%a]" on " ab" holds at position 1
          // and consumes nothing; "%f[%A]" also holds at the end, because a zero byte is no
          // letter.
          const unsigned char before = position == 0 ? '\0' : static_cast<unsigned char>(subject_[position - 1]);
          const unsigned char here =
              position < subject_.size() ? static_cast<unsigned char>(subject_[position]) : '\0';
          continues = !InSet(before, item.classBegin, item.classEnd) && InSet(here, item.classBegin, item.classEnd);
          break;
        }
        case ItemKind::kBackReference: {
          const int index = pattern_[item.classBegin] - '1';
          // "%0" gives index -1 and is refused, as is a capture not opened yet or still open, such
          // as in "(a%1)". The error carries the number as written in the pattern.
          if (index < 0 || index >= level_ || captures_[static_cast<size_t>(index)].length == Capture::kOpen) {
            Fail(Error::kInvalidCaptureIndex, index + 1);
            break;
          }
          const Capture& earlier = captures_[static_cast<size_t>(index)];
          // A position capture has no text and matches nothing.
          const size_t length = static_cast<size_t>(earlier.length);
          continues = subject_.size() - position >= length &&
                      std::memcmp(subject_.data() + earlier.start, subject_.data() + position, length) == 0;
          if (continues) position += length;
          break;
        }
        case ItemKind::kSingle: {
          const bool one = MatchesSingle(position, item);
          if (!one) {
            // These repetitions accept zero characters. No entry is pushed, since there is no
            // other count to come back to.
            continues = item.repeat == Repeat::kStar || item.repeat == Repeat::kOptional || item.repeat == Repeat::kLazy;
            break;
          }
          switch (item.repeat) {
            case Repeat::kOnce:
              ++position;
              continues = true;
              break;
            case Repeat::kOptional:
              // The entry must keep the position before the character, so it is pushed before
              // position moves on.
              continues = Push({AlternativeKind::kSkipOptional, 0, position, 0, item.next});
              ++position;
              break;
            case Repeat::kStar:
            case Repeat::kPlus: {
              // The first character of "+" is mandatory and already matched, so it stays outside
              // the count that Backtrack reduces: on "aaa", "a+" has run 1 and count 2 and never
              // shrinks below one character.
              const size_t run = item.repeat == Repeat::kPlus ? position + 1 : position;
              size_t count = 0;
              while (MatchesSingle(run + count, item)) {
                if (!Step()) break;
                ++count;
              }
              // The break above leaves only the inner loop, with a count that may be too short;
              // continues is still false, so the match ends as out of steps.
              if (outOfSteps_) break;
              continues = Push({AlternativeKind::kShorterRun, 0, run, count, at});
              position = run + count;
              break;
            }
            case Repeat::kLazy:
              // position does not move: the rest of the pattern is tried with zero characters
              // first.
              continues = Push({AlternativeKind::kLongerLazyRun, 0, position, 0, at});
              break;
          }
          break;
        }
      }
      if (continues) {
        at = item.next;
        continue;
      }
    }
    // Both checks come before Backtrack, so that neither a refused budget nor a broken pattern is
    // retried like an ordinary mismatch.
    if (outOfSteps_) return Outcome::kOutOfSteps;
    if (error_ != Error::kNone) return Outcome::kError;
    // Backtrack also returns false when the budget refuses in its own loop, so the flag is read
    // once more to tell that from having no choices left.
    if (!Backtrack(position, at)) return outOfSteps_ ? Outcome::kOutOfSteps : Outcome::kNoMatch;
  }
}

}  // namespace orvane::pattern
