#pragma once
// The most memory a piece of work holds at once beyond what was held when it began. Under the address
// sanitizer (the test build) every allocation and release is counted through its hooks; without it the
// process's peak resident size stands in (reset when the meter starts).
//
//   kest::test::PeakAllocation meter;
//   context.PrintCommands(...);
//   EXPECT_LT(meter.PeakBytes(), 256u << 20);

#include <cstdint>

namespace kest::test {

class PeakAllocation {
 public:
  PeakAllocation();
  ~PeakAllocation();
  PeakAllocation(const PeakAllocation&) = delete;
  PeakAllocation& operator=(const PeakAllocation&) = delete;

  // Bytes; one meter runs at a time.
  int64_t PeakBytes() const;

 private:
  int64_t residentBefore_ = 0;
};

}  // namespace kest::test
