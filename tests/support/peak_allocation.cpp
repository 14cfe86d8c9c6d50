/*
 * Measures peak memory in one of two ways. With the address sanitizer, hooks keep a running total
 * and its maximum in file-level atomics, which the constructor resets and all meters share.
 * Otherwise the kernel's peak resident size is compared with the resident size read at the start.
 */
#include "tests/support/peak_allocation.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define KEST_COUNTED_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEST_COUNTED_ALLOCATIONS 1
#endif
#endif

namespace kest::test {

namespace {

#if KEST_COUNTED_ALLOCATIONS
extern "C" {
size_t __sanitizer_get_allocated_size(const volatile void* p);
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
}

std::atomic<bool> g_metering{false};
std::atomic<int64_t> g_held{0};
std::atomic<int64_t> g_peak{0};

// Raises the peak when the new total passes it: 100 bytes held plus 50 gives 150, which replaces a
// peak of 120. A failed exchange reloads peak, so the loop ends once another thread has stored a
// higher value.
void OnAllocate(const volatile void*, size_t size) {
  if (!g_metering.load(std::memory_order_relaxed)) return;
  const int64_t held = g_held.fetch_add(int64_t(size), std::memory_order_relaxed) + int64_t(size);
  int64_t peak = g_peak.load(std::memory_order_relaxed);
  while (held > peak && !g_peak.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
  }
}

// Releasing a block allocated before metering began also lowers the total, which can therefore go
// below zero; hence the signed counters.
void OnRelease(const volatile void* p) {
  if (p == nullptr || !g_metering.load(std::memory_order_relaxed)) return;
  g_held.fetch_sub(int64_t(__sanitizer_get_allocated_size(p)), std::memory_order_relaxed);
}

// Installed before main, while the process has one thread, as the sanitizer asks.
const bool g_hooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnRelease) != 0;
#endif

// A "Vm...:" line of /proc/self/status, in bytes.
int64_t StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  // For "VmRSS: 1234 kB" the number parser skips the blanks and stops at the unit, giving 1234 *
  // 1024 = 1263616.
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::char_traits<char>::length(field))) * 1024;
  return 0;
}

}  // namespace

PeakAllocation::PeakAllocation() {
#if KEST_COUNTED_ALLOCATIONS
  if (g_hooksInstalled) {
    // The counters are cleared before metering is turned on, so that no counted allocation is
    // wiped out.
    g_held = 0;
    g_peak = 0;
    g_metering = true;
    return;
  }
#endif
  // The temporary stream closes at the end of this statement, so the reset is written before the
  // resident size is read.
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak resident size starts over
  residentBefore_ = StatusBytes("VmRSS:");
}

PeakAllocation::~PeakAllocation() {
#if KEST_COUNTED_ALLOCATIONS
  g_metering = false;
#endif
}

int64_t PeakAllocation::PeakBytes() const {
#if KEST_COUNTED_ALLOCATIONS
  if (g_hooksInstalled) return g_peak.load();
#endif
  return std::max<int64_t>(0, StatusBytes("VmHWM:") - residentBefore_);
}

}  // namespace kest::test
