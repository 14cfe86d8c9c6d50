#pragma once
// The template bytes that the loader copies into elements (texts, picture bytes, table arrays, path
// points): each byte into one element at most, so that the elements of a template hold no more than
// the template itself however often its index names the same bytes.

#include <cstdint>
#include <map>

#include "engine/lfx/lfx_frame.h"

namespace orvane::lfx {

class CopiedBytes {
 public:
  // Claims the variable parts of an element's record. False, claiming nothing, when they share a byte
  // with those of an element claimed before; true otherwise, also for a record without any.
  bool Claim(const ElementFrame& frame);

 private:
  std::map<uintptr_t, uintptr_t> claimed_;  // start -> end of disjoint claimed ranges
};

}  // namespace orvane::lfx
