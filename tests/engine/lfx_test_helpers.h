#pragma once
// Shared steps of the template context tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/context/lfx_context.h"

namespace kest::test {

// Loads an exactly sized heap copy, so that any read past the end is caught by the sanitizer.
inline int32_t LoadCopy(orvane::LFXContext& context, const std::vector<uint8_t>& bytes, int32_t dpi = 0,
                        int32_t initParams = 1) {
  std::vector<uint8_t> copy(bytes);
  return context.LoadTemplate(copy.empty() ? nullptr : copy.data(), static_cast<int32_t>(copy.size()),
                              dpi, initParams);
}

// The state after construction, Reset or a failed load (result and resolution aside).
inline void ExpectEmptyContext(const orvane::LFXContext& context) {
  EXPECT_TRUE(context.pageRecord.IsZero());
  EXPECT_TRUE(context.elements.empty());
  EXPECT_TRUE(context.keyNames.empty());
  EXPECT_TRUE(context.flowIds.empty());
  EXPECT_TRUE(context.flowSources.empty());
  EXPECT_TRUE(context.elements.empty());
  EXPECT_FALSE(context.rfid.enabled);
  EXPECT_EQ(context.pageCounter, 0);
}

}  // namespace kest::test
