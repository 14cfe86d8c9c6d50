/*
 * Keeps a pixel budget per thread: the outermost scope opens it, requests draw it down, and
 * refusals go to a separate tally that outlives the scope.
 */
#include "platform/gfx/bitmap_allowance.h"

#include <algorithm>

namespace kest::gfx {
namespace {

struct ThreadAllowance {
  bool active = false;
  std::int64_t largest = 0;
  std::int64_t left = 0;
};

thread_local ThreadAllowance t_allowance;
thread_local RefusedBitmaps t_refused;

}  // namespace

BitmapAllowanceScope::BitmapAllowanceScope(const BitmapAllowance& allowance) {
  // A nested scope leaves opened_ false, so its destructor does not end the outer allowance.
  if (t_allowance.active) return;
  t_allowance = {true, std::max<std::int64_t>(allowance.largestPixels, 0),
                 std::max<std::int64_t>(allowance.totalPixels, 0)};
  opened_ = true;
}

BitmapAllowanceScope::~BitmapAllowanceScope() {
  if (opened_) t_allowance = {};
}

RefusedBitmaps RefusedBitmapsOfThread() { return t_refused; }

bool TakeBitmapPixels(std::int64_t pixels) {
  if (!t_allowance.active) return true;
  if (pixels > t_allowance.largest) {
    ++t_refused.tooLarge;
    return false;
  }
  // With largest 100 and 30 left, a request for 50 is refused here and the 30 stay available.
  if (pixels > t_allowance.left) {
    ++t_refused.overTotal;
    return false;
  }
  t_allowance.left -= pixels;
  return true;
}

std::optional<std::int64_t> LargestBitmapPixels() {
  if (!t_allowance.active) return std::nullopt;
  return t_allowance.largest;
}

}  // namespace kest::gfx
