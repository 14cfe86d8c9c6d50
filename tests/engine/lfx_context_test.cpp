/*
 * Checks what a template context holds when new, after a reset and after loading elements with
 * flow identifiers. Loading fills the elements, the flow identifiers and the resolution; Reset
 * clears the template's content but leaves the message and the load settings.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/context/lfx_context.h"
#include "tests/engine/lfx_test_helpers.h"
#include "tests/support/lfx_builder.h"

namespace {

using kest::test::LfxRecord;
using kest::test::LfxTemplate;
namespace code = kest::test::lfx_code;

TEST(LfxContext, StartsEmpty) {
  orvane::LFXContext context;
  EXPECT_EQ(context.status, 0);
  EXPECT_TRUE(context.message.empty());
  EXPECT_EQ(context.dpi, 0);
  EXPECT_EQ(context.initParams, 1);
  kest::test::ExpectEmptyContext(context);
  // A page of one cell without size, so that callers grouping records by rows x columns get one.
  EXPECT_EQ(context.paper.rows, 1);
  EXPECT_EQ(context.paper.columns, 1);
  EXPECT_EQ(context.paper.cellWidthDots, 0);
  EXPECT_EQ(context.paper.cellHeightDots, 0);
  std::string json = "previous";
  EXPECT_FALSE(context.GetFlowDataSources(json));
  // The failed call clears the earlier text, so the caller is not left with an old list.
  EXPECT_TRUE(json.empty());
}

TEST(LfxContext, ResetKeepsResultAndResolution) {
  LfxTemplate t;
  t.Rfid(R"({"mimeType":1,"text":"AB"})").Add(LfxRecord::Make(code::kText).DataSource("a").KeyField(true).Flow("F"));
  orvane::LFXContext context;
  // 300 and 0 differ from a new context's 0 and 1, so the checks after Reset can tell kept values
  // from defaults.
  ASSERT_EQ(kest::test::LoadCopy(context, t.Build(), 300, 0), 0);
  context.pageCounter = 3;
  context.message = u"kept";
  context.Reset();
  kest::test::ExpectEmptyContext(context);
  EXPECT_EQ(context.message, u"kept");
  EXPECT_EQ(context.dpi, 300);
  EXPECT_EQ(context.initParams, 0);
}

TEST(LfxContext, FlowJsonListsOnlyIdentifiersWithNames) {
  // A second element with an already named source adds its identifier but no name.
  LfxTemplate t;
  t.Add(LfxRecord::Make(code::kText).DataSource("A").Flow("F2"));
  t.Add(LfxRecord::Make(code::kText).DataSource("A").Flow("F1"));
  orvane::LFXContext context;
  ASSERT_EQ(kest::test::LoadCopy(context, t.Build()), 0);
  // Both identifiers are stored, but F1 got no name because F2 already holds "A", so the JSON
  // leaves F1 out.
  EXPECT_EQ(context.flowIds.size(), 2u);
  std::string json;
  ASSERT_TRUE(context.GetFlowDataSources(json));
  EXPECT_EQ(json, "[\n   {\n      \"FDataSource\" : [ \"A\" ],\n      \"FFlowID\" : \"F2\"\n   }\n]\n");
}

}  // namespace
