#pragma once
// Lua's pattern language (reference manual 5.3, section 6.4.1) matched over bytes, without Lua: a
// pattern is read item by item as the match reaches it, and alternatives are kept on a bounded
// explicit stack instead of the C stack. A pattern that is malformed where the match reaches it
// ends the match with an error, so that its results equal the interpreter's own library.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orvane::pattern {

inline constexpr int kMaxCaptures = 32;
// Nested alternatives one match may hold open ("pattern too complex" beyond).
inline constexpr int kMaxOpenAlternatives = 199;

enum class Error : uint8_t {
  kNone,
  kEndsWithEscape,      // malformed pattern (ends with '%')
  kMissingBracket,      // malformed pattern (missing ']')
  kMissingBalanceArgs,  // malformed pattern (missing arguments to '%b')
  kFrontierWithoutSet,  // missing '[' after '%f' in pattern
  kTooManyCaptures,
  kInvalidPatternCapture,  // ")" without an open capture
  kInvalidCaptureIndex,    // "%n" of a capture that does not exist or is open; see errorIndex()
  kTooComplex,
};

enum class Outcome : uint8_t { kMatched, kNoMatch, kError, kOutOfSteps };

// Called every few hundred steps with their number; false stops the match (kOutOfSteps).
struct StepBudget {
  bool (*spend)(void* context, uint64_t steps) = nullptr;
  void* context = nullptr;
};

struct Capture {
  static constexpr ptrdiff_t kOpen = -1;
  static constexpr ptrdiff_t kPosition = -2;
  size_t start = 0;
  ptrdiff_t length = kOpen;  // or kPosition for "()"
};

// Holds only trivially destructible members, so a Lua error may unwind past it.
class Matcher {
 public:
  // The subject and the pattern (without a leading anchor) must outlive the matcher.
  Matcher(std::string_view subject, std::string_view pattern, StepBudget budget)
      : subject_(subject), pattern_(pattern), budget_(budget) {}

  // Matches the pattern at subject offset start; end receives the offset after the match.
  Outcome MatchAt(size_t start, size_t& end);

  int captureCount() const { return level_; }
  const Capture& capture(int i) const { return captures_[static_cast<size_t>(i)]; }
  Error error() const { return error_; }
  int errorIndex() const { return errorIndex_; }

 private:
  enum class ItemKind : uint8_t { kEnd, kSingle, kOpen, kOpenPosition, kClose, kEndAnchor, kBalance, kFrontier,
                                  kBackReference, kMalformed };
  enum class Repeat : uint8_t { kOnce, kStar, kPlus, kLazy, kOptional };
  // One pattern item: the class (or set) it matches is pattern_[classBegin, classEnd).
  struct Item {
    ItemKind kind = ItemKind::kEnd;
    Repeat repeat = Repeat::kOnce;
    Error malformed = Error::kNone;
    size_t classBegin = 0;
    size_t classEnd = 0;
    size_t next = 0;
  };
  enum class AlternativeKind : uint8_t { kUndoOpen, kUndoClose, kSkipOptional, kShorterRun, kLongerLazyRun };
  // What to do when the continuation tried after it fails.
  struct Alternative {
    AlternativeKind kind;
    int capture;       // kUndoClose
    size_t position;   // kSkipOptional: where to go on; runs: their start
    size_t count;      // kShorterRun: characters of the run now tried
    size_t item;       // runs: the item; kSkipOptional: the item after it
  };

  Item ReadItem(size_t at) const;
  size_t SetEnd(size_t at, Error& malformed) const;
  bool MatchesSingle(size_t position, const Item& item) const;
  bool InSet(unsigned char c, size_t setBegin, size_t setEnd) const;
  bool Push(const Alternative& alternative);
  bool Step();
  bool Fail(Error error, int index = 0);
  // Pops alternatives until one gives a new (position, item); false when none is left.
  bool Backtrack(size_t& position, size_t& item);
  size_t Balanced(size_t position, unsigned char open, unsigned char close, bool& found);

  std::string_view subject_;
  std::string_view pattern_;
  StepBudget budget_;
  std::array<Capture, kMaxCaptures> captures_{};
  std::array<Alternative, kMaxOpenAlternatives> alternatives_{};
  int level_ = 0;
  int open_ = 0;
  uint32_t steps_ = 0;
  bool outOfSteps_ = false;
  Error error_ = Error::kNone;
  int errorIndex_ = 0;
};

// The class letters of section 6.4.1 (%a %c %d %g %l %p %s %u %w %x, and %z for the NUL byte,
// with their upper-case complements) in the "C" locale; any other character stands for itself.
bool MatchesClass(unsigned char c, unsigned char classLetter);

}  // namespace orvane::pattern
