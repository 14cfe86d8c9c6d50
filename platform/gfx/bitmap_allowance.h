#pragma once
// What the bitmaps made on one thread may take during a piece of work that bounds its memory and time
// (a print call): the pixels of the largest bitmap and of all of them together. A bitmap or decoded
// picture beyond either is refused (null) and counted, so that the work can say what it left out.

#include <cstdint>
#include <optional>

namespace kest::gfx {

struct BitmapAllowance {
  std::int64_t largestPixels = 0;  // width * height of any one bitmap (a 1-bit row counts whole words)
  std::int64_t totalPixels = 0;    // of all bitmaps and pictures made under the allowance
};

// The bitmaps this thread refused so far, by the part of the allowance they would have broken.
struct RefusedBitmaps {
  std::uint64_t tooLarge = 0;
  std::uint64_t overTotal = 0;
  bool operator==(const RefusedBitmaps&) const = default;
};

// Sets the allowance of this thread until the scope ends; an allowance already in force stays (the
// outer piece of work bounds the inner one).
class BitmapAllowanceScope {
 public:
  explicit BitmapAllowanceScope(const BitmapAllowance& allowance);
  ~BitmapAllowanceScope();
  BitmapAllowanceScope(const BitmapAllowanceScope&) = delete;
  BitmapAllowanceScope& operator=(const BitmapAllowanceScope&) = delete;

 private:
  bool opened_ = false;
};

RefusedBitmaps RefusedBitmapsOfThread();

// Internal to platform/gfx: takes width * height pixels from this thread's allowance; false, taking
// nothing and counting the refusal, when they do not fit. True without an allowance.
bool TakeBitmapPixels(std::int64_t pixels);
// The largest bitmap of this thread's allowance; none without one.
std::optional<std::int64_t> LargestBitmapPixels();

}  // namespace kest::gfx
