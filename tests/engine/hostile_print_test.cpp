// Whole print calls with the hostile labels: each prints, and what it makes stays bounded.

#include <gtest/gtest.h>

#include <string>

#include "engine/binding/text_binding.h"
#include "engine/context/lfx_context.h"
#include "platform/gfx/bitmap.h"
#include "tests/support/hostile_labels.h"

namespace orvane {
namespace {

TEST(HostilePrint, EveryCasePrintsWithBoundedOutput) {
  for (const kest::test::HostileCase& hostile : kest::test::HostileCases()) {
    LFXContext context;
    ASSERT_EQ(context.LoadTemplate(hostile.label.data(), static_cast<int32_t>(hostile.label.size()), 203, 1), 0)
        << hostile.name;
    std::string zpl;
    EXPECT_EQ(context.PrintCommands(0, 1, hostile.record.data(), static_cast<int32_t>(hostile.record.size()), zpl),
              0)
        << hostile.name;
    // A label of one text element: its field data is cut to the element bound (4 bytes a character
    // at most), everything else is the label frame.
    EXPECT_LT(zpl.size(), 4 * kMaxElementTextLength + 4096) << hostile.name;
    kest::gfx::Bitmap bitmap;
    EXPECT_EQ(context.RenderRecordBitmap(0, hostile.record.data(), static_cast<int32_t>(hostile.record.size()), bitmap),
              0)
        << hostile.name;
  }
}

}  // namespace
}  // namespace orvane
