#pragma once
// Templates and print calls of the print engine tests. At 254 dpi one dot is 0.1 mm, so the
// template's 0.01 mm values are ten times the dots they give.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/context/lfx_context.h"
#include "tests/engine/lfx_test_helpers.h"
#include "tests/support/lfx_builder.h"

namespace kest::test {

inline constexpr int32_t kDpi = 254;

// A box with its top-left corner at (x, y) dots, w x h dots, black filled and outlined.
inline LfxRecord FilledBox(int32_t x, int32_t y, int32_t w, int32_t h) {
  return LfxRecord::Make(lfx_code::kRectangle).Box(x * 10, y * 10, w * 10, h * 10).I32(20, 10).I32(32, 0);
}

// A line from (x1, y1) to (x2, y2) dots, 2 dots wide.
inline LfxRecord Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return LfxRecord::Make(lfx_code::kLine).I32(4, x1 * 10).I32(8, y1 * 10).I32(12, x2 * 10).I32(16, y2 * 10).I32(24, 20);
}

// Loads the template at 254 dpi; a test failure when it does not load.
inline void LoadTemplate(orvane::LFXContext& context, const LfxTemplate& t) {
  ASSERT_EQ(LoadCopy(context, t.Build(), kDpi), 0) << std::string(context.message.begin(), context.message.end());
}

// PrintCommands with an exactly sized copy of the data (null for an absent text).
inline int32_t Print(orvane::LFXContext& context, const char* data, std::string& out, int32_t copies = 1,
                     int32_t printDefault = 0) {
  if (data == nullptr) return context.PrintCommands(printDefault, copies, nullptr, 0, out);
  const std::string copy(data);
  return context.PrintCommands(printDefault, copies, copy.data(), static_cast<int32_t>(copy.size()), out);
}

}  // namespace kest::test
