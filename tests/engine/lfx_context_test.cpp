#include <gtest/gtest.h>

#include <string>

#include "engine/context/lfx_context.h"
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
  EXPECT_EQ(context.pageCounter, 0);
  EXPECT_TRUE(context.pageRecord.IsZero());
  EXPECT_FALSE(context.rfid.enabled);
  EXPECT_TRUE(context.keyNames.empty());
  std::string json = "previous";
  EXPECT_FALSE(context.GetFlowDataSources(json));
  EXPECT_TRUE(json.empty());
}

TEST(LfxContext, ResetKeepsResultAndResolution) {
  LfxTemplate t;
  t.Rfid(R"({"mimeType":1,"text":"AB"})").Add(LfxRecord::Make(code::kText).DataSource("a").KeyField(true).Flow("F"));
  std::vector<uint8_t> bytes = t.Build();
  orvane::LFXContext context;
  ASSERT_EQ(context.LoadTemplate(bytes.data(), static_cast<int32_t>(bytes.size()), 300, 0), 0);
  context.pageCounter = 3;
  context.message = u"kept";
  context.Reset();
  EXPECT_TRUE(context.pageRecord.IsZero());
  EXPECT_TRUE(context.keyNames.empty());
  EXPECT_TRUE(context.flowIds.empty());
  EXPECT_TRUE(context.flowSources.empty());
  EXPECT_FALSE(context.rfid.enabled);
  EXPECT_EQ(context.pageCounter, 0);
  EXPECT_EQ(context.message, u"kept");
  EXPECT_EQ(context.dpi, 300);
  EXPECT_EQ(context.initParams, 0);
}

TEST(LfxContext, FlowJsonListsOnlyIdentifiersWithNames) {
  // A second element with an already named source adds its identifier but no name.
  LfxTemplate t;
  t.Add(LfxRecord::Make(code::kText).DataSource("A").Flow("F2"));
  t.Add(LfxRecord::Make(code::kText).DataSource("A").Flow("F1"));
  std::vector<uint8_t> bytes = t.Build();
  orvane::LFXContext context;
  ASSERT_EQ(context.LoadTemplate(bytes.data(), static_cast<int32_t>(bytes.size()), 0, 1), 0);
  EXPECT_EQ(context.flowIds.size(), 2u);
  std::string json;
  ASSERT_TRUE(context.GetFlowDataSources(json));
  EXPECT_EQ(json, "[\n   {\n      \"FDataSource\" : [ \"A\" ],\n      \"FFlowID\" : \"F2\"\n   }\n]\n");
}

}  // namespace
