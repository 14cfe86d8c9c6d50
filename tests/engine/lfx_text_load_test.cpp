/*
 * Builds small templates in memory, loads them into a context and checks the text elements that
 * result. Records go from the builder to bytes, through LoadCopy into context.elements, and TextAt
 * hands them back as labels. One test follows the fields and tails of single records, the other
 * what a second and a failing load do to elements already there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/context/lfx_context.h"
#include "label/text/k_label.h"
#include "tests/engine/lfx_test_helpers.h"
#include "tests/support/lfx_builder.h"

namespace {

using kest::test::LfxRecord;
using kest::test::LfxTemplate;
using kest::test::LoadCopy;
namespace code = kest::test::lfx_code;

// Returns null both for an index past the end and for an element of another type, so a caller has
// to check before it reads a field.
const orvane::KLabel* TextAt(const orvane::LFXContext& context, size_t index) {
  if (index >= context.elements.size()) return nullptr;
  return dynamic_cast<const orvane::KLabel*>(context.elements[index].get());
}

TEST(LfxTextLoad, BuildsTextElementsWithTheirTails) {
  LfxTemplate t;
  t.Add(LfxRecord::Make(code::kText).Box(254, 508, 2540, 1270).DataSource("name").Tails({"默认", "{\"rules\":1}", "x"}));
  t.Add(LfxRecord::Make(99, 40));  // an unknown code: passed over
  t.Add(LfxRecord::Make(code::kText).DataSource("$打印份数$").Tails({"1", "[rules]"}));
  t.Add(LfxRecord::Make(code::kText).Enabled(false).Tails({"", "", "third"}));
  orvane::LFXContext context;
  ASSERT_EQ(LoadCopy(context, t.Build(), 300), 0);
  // The unknown record leaves no gap: four records give three elements, so the copy variable sits
  // at index 1.
  ASSERT_EQ(context.elements.size(), 3u);

  const orvane::KLabel* first = TextAt(context, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetKind(), orvane::kKindLabel);
  EXPECT_EQ(first->xDots, 30);  // 254 x 300 / 2540
  EXPECT_EQ(first->widthDots, 300);
  EXPECT_EQ(first->dataSourceName, u"name");
  EXPECT_EQ(first->displayText, u"默认");
  EXPECT_EQ(first->defaultText, u"默认");
  EXPECT_EQ(first->formatText, u"{\"rules\":1}");

  // A copy variable takes no format text; the tail is still passed over by its length.
  const orvane::KLabel* copies = TextAt(context, 1);
  ASSERT_NE(copies, nullptr);
  EXPECT_EQ(copies->displayText, u"1");
  EXPECT_TRUE(copies->formatText.empty());

  const orvane::KLabel* disabled = TextAt(context, 2);
  ASSERT_NE(disabled, nullptr);
  EXPECT_FALSE(disabled->IsEnabled());
  EXPECT_TRUE(disabled->displayText.empty());

  context.Reset();
  EXPECT_TRUE(context.elements.empty());
}

TEST(LfxTextLoad, ReloadReplacesTheElements) {
  LfxTemplate t;
  t.Add(LfxRecord::Make(code::kText).Tails({"a"}));
  orvane::LFXContext context;
  ASSERT_EQ(LoadCopy(context, t.Build()), 0);
  ASSERT_EQ(LoadCopy(context, t.Build()), 0);
  EXPECT_EQ(context.elements.size(), 1u);
  // These three bytes do not load, and the failed load also drops the element left by the load
  // before it.
  EXPECT_EQ(LoadCopy(context, {1, 2, 3}), -1);
  EXPECT_TRUE(context.elements.empty());
}

}  // namespace
