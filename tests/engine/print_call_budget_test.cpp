// The limits of one print call across its elements, and the report of what the call dropped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context/lfx_context.h"
#include "engine/script/lua_format.h"
#include "engine/script/lua_sandbox.h"
#include "label/call/print_call.h"
#include "label/text/k_label.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"
#include "tests/support/hostile_labels.h"
#include "tests/support/lfx_builder.h"

namespace orvane {
namespace {

// Sets the process-wide script and print-call limits for one test.
class LimitsScope {
 public:
  LimitsScope(const LuaLimits& script, const PrintCallLimits& call)
      : script_(DefaultLuaLimits()), call_(DefaultPrintCallLimits()) {
    SetDefaultLuaLimits(script);
    SetDefaultPrintCallLimits(call);
  }
  ~LimitsScope() {
    SetDefaultLuaLimits(script_);
    SetDefaultPrintCallLimits(call_);
  }

 private:
  LuaLimits script_;
  PrintCallLimits call_;
};

const char kEndlessScript[] = "function format(r) while true do end end";

void Load(LFXContext& context, const std::vector<uint8_t>& label) {
  ASSERT_EQ(context.LoadTemplate(label.data(), static_cast<int32_t>(label.size()), 203, 1), 0);
}

int32_t PrintZpl(LFXContext& context, const std::string& record) {
  std::string out;
  return context.PrintCommands(0, 1, record.data(), static_cast<int32_t>(record.size()), out);
}

int32_t RenderBitmap(LFXContext& context, const std::string& record) {
  kest::gfx::Bitmap out;
  return context.RenderRecordBitmap(0, record.data(), static_cast<int32_t>(record.size()), out);
}

std::vector<DropReason> ReasonsOf(const PrintDropReport& drops, DropKind what) {
  std::vector<DropReason> reasons;
  for (const PrintDrop& drop : drops.listed) {
    EXPECT_EQ(drop.what, what);
    EXPECT_EQ(drop.element, static_cast<int32_t>(reasons.size()));
    EXPECT_EQ(drop.record, 0);
    reasons.push_back(drop.why);
  }
  return reasons;
}

TEST(PrintCallBudget, ScriptsBeyondTheCallsInstructionsFailWithTheLimit) {
  // Each script may run 1M instructions, the call's scripts 2.5M together: two scripts use their own
  // limit, the third what is left, and the rest run nothing.
  LimitsScope limits({16u << 20, 1'000'000, 60'000}, {2'500'000, 60'000, 65'536});
  LFXContext context;
  Load(context, kest::test::ManyScriptedTextsLabel(6, kEndlessScript));
  for (int route = 0; route < 2; ++route) {
    ASSERT_EQ(route == 0 ? PrintZpl(context, "{\"t\":\"v\"}") : RenderBitmap(context, "{\"t\":\"v\"}"), 0);
    const auto own = DropReason::kScriptInstructionLimit, call = DropReason::kCallScriptBudget;
    EXPECT_EQ(ReasonsOf(context.drops, DropKind::kScriptFailed),
              (std::vector<DropReason>{own, own, call, call, call, call}))
        << route;
  }
}

TEST(PrintCallBudget, AScriptAfterTheCallsTimeIsSpentFailsWithTheTimeLimitError) {
  PrintDropReport drops;
  PrintCallScope call(drops, {1'000'000'000, 0, 65'536});
  std::u16string out;
  EXPECT_FALSE(RunLuaFormat(nullptr, "function format(r) return 'x' end", "t", "v", Json::Value(), out, 1));
  EXPECT_EQ(out, u"script time limit exceeded");
  ASSERT_EQ(drops.listed.size(), 1u);
  EXPECT_EQ(drops.listed[0].why, DropReason::kCallScriptBudget);
}

TEST(PrintCallBudget, TheCallsScriptsOfTheHostileTemplateStopAtTheBudget) {
  const kest::test::HostileCase scripts = kest::test::CallBudgetCases()[0];
  LFXContext context;
  Load(context, scripts.label);
  ASSERT_EQ(PrintZpl(context, scripts.record), 0);
  EXPECT_EQ(context.drops.total, static_cast<size_t>(kest::test::kBudgetCaseElements));
  const std::vector<DropReason> reasons = ReasonsOf(context.drops, DropKind::kScriptFailed);
  ASSERT_EQ(reasons.size(), PrintDropReport::kMaxListed);
  // The first scripts may stop on their own limits; from the third on only the call's budget is left.
  for (size_t i = 2; i < reasons.size(); ++i) EXPECT_EQ(reasons[i], DropReason::kCallScriptBudget) << i;
}

TEST(PrintCallBudget, BoundTextsBeyondTheCallsUnitsAreCut) {
  const kest::test::HostileCase texts = kest::test::CallBudgetCases()[1];
  const size_t budget = DefaultPrintCallLimits().textUnits;
  LFXContext context;
  Load(context, texts.label);
  for (int route = 0; route < 2; ++route) {
    ASSERT_EQ(route == 0 ? PrintZpl(context, texts.record) : RenderBitmap(context, texts.record), 0);
    size_t bound = 0;
    std::vector<size_t> lengths;
    for (const auto& element : context.elements) {
      const auto* text = dynamic_cast<const KLabel*>(element.get());
      ASSERT_NE(text, nullptr);
      bound += text->displayText.size();
      if (lengths.size() < 6) lengths.push_back(text->displayText.size());
    }
    EXPECT_EQ(bound, budget);
    // 16,000 units each: four whole texts, the fifth cut to what is left, the rest empty.
    EXPECT_EQ(lengths, (std::vector<size_t>{16'000, 16'000, 16'000, 16'000, budget - 64'000, 0}));
    ASSERT_FALSE(context.drops.listed.empty());
    EXPECT_EQ(context.drops.total, static_cast<size_t>(kest::test::kBudgetCaseElements - 4));
    EXPECT_EQ(context.drops.listed[0], (PrintDrop{4, 0, DropKind::kTextCut, DropReason::kCallTextBudget}));
    EXPECT_EQ(context.drops.listed.back().element, static_cast<int32_t>(4 + PrintDropReport::kMaxListed - 1));
  }
}

int DarkIn(const kest::gfx::Bitmap& b, int x, int y, int w, int h) {
  int n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) n += kest::gfx::Luminance(b.GetPixel(i, j)) < 128;
  return n;
}

TEST(PrintCallBudget, GridRowsBeyondTheCallsCellsAreLeftOut) {
  PrintCallLimits call = DefaultPrintCallLimits();
  call.gridCells = 5;
  LimitsScope limits(DefaultLuaLimits(), call);
  std::string rows = "{\"rows\":[";
  for (int i = 0; i < 20; ++i) rows += std::string(i ? "," : "") + "{\"name\":\"WWWW\"}";
  rows += "]}";
  LFXContext context;
  const std::vector<uint8_t> label = kest::test::DataGridLabel();
  // At 254 dpi: rows of 30 dots on a label of 400 x 600.
  ASSERT_EQ(context.LoadTemplate(label.data(), static_cast<int32_t>(label.size()), 254, 1), 0);
  kest::gfx::Bitmap bitmap;
  ASSERT_EQ(context.RenderRecordBitmap(0, rows.data(), static_cast<int32_t>(rows.size()), bitmap), 0);
  ASSERT_EQ(bitmap.Height(), 600);
  // The header and five rows show; below them only the grid's left edge.
  for (int row = 0; row < 6; ++row) EXPECT_GT(DarkIn(bitmap, 5, row * 30 + 5, 390, 22), 5) << row;
  EXPECT_EQ(DarkIn(bitmap, 5, 6 * 30 + 5, 390, 600 - 6 * 30 - 5), 0);
  ASSERT_EQ(context.drops.listed.size(), 1u);
  EXPECT_EQ(context.drops.listed[0], (PrintDrop{0, 0, DropKind::kCellsLeftOut, DropReason::kCallCellBudget}));
}

TEST(PrintCallBudget, TheHostileGridDrawsOnlyTheCallsCells) {
  const kest::test::HostileCase grid = kest::test::CallBudgetCases()[2];
  LFXContext context;
  Load(context, grid.label);
  ASSERT_EQ(PrintZpl(context, grid.record), 0);
  ASSERT_EQ(context.drops.listed.size(), 1u);
  EXPECT_EQ(context.drops.listed[0].what, DropKind::kCellsLeftOut);
}

TEST(PrintCallDrops, EachCallReportsItsOwnDrops) {
  LFXContext context;
  Load(context, kest::test::ScriptedTextLabel(
                    "function format(r) local s = string.rep('x', 6 << 20) kest_data_set('a', s) "
                    "kest_data_set('b', s) kest_data_set('c', s) return 'stored' end"));
  ASSERT_EQ(PrintZpl(context, "{\"t\":\"v\"}"), 0);
  ASSERT_EQ(context.drops.listed.size(), 1u);
  EXPECT_EQ(context.drops.listed[0], (PrintDrop{0, 0, DropKind::kStoreRefused, DropReason::kStoreCapacity}));

  LFXContext texts;
  Load(texts, kest::test::ScriptedTextLabel(""));
  const std::string longText = "{\"t\":\"" + std::string(20'000, 'x') + "\"}";
  ASSERT_EQ(RenderBitmap(texts, longText), 0);
  ASSERT_EQ(texts.drops.listed.size(), 1u);
  EXPECT_EQ(texts.drops.listed[0], (PrintDrop{0, 0, DropKind::kTextCut, DropReason::kElementTextLimit}));
  // The next call starts with an empty report.
  ASSERT_EQ(RenderBitmap(texts, "{\"t\":\"short\"}"), 0);
  EXPECT_TRUE(texts.drops.Empty());
}

TEST(PrintCallDrops, ASymbolThatCannotHoldItsTextIsReportedOnEveryRoute) {
  // A QR Code holds at most 7,089 digits; 590123412345 has the check digit 7.
  const std::string refused = "{\"qr\":\"" + std::string(8'000, '7') + "\",\"c\":\"5901234123458\"}";
  // Every language with native QR commands, and one without.
  for (const char* language : {"ZPL", "TSPL", "CPCL", "PPLA", "PPLB", "PPLE", "IPL"}) {
    kest::test::LfxTemplate label;
    label.Cell(6000, 4000).Language(language);
    label.Add(kest::test::LfxRecord::Make(kest::test::lfx_code::kBarcode2D)
                  .Box(300, 300, 3000, 3000)
                  .Symbology("QR Code")
                  .I32(32, 4)
                  .I32(36, 4)
                  .I32(52, -1)
                  .I32(60, 1)
                  .I32(68, -1)
                  .DataSource("qr"));
    label.Add(kest::test::LfxRecord::Make(kest::test::lfx_code::kBarcode)
                  .Box(300, 3300, 5400, 600)
                  .I32(28, 2)
                  .I32(32, 500)
                  .I32(56, -1)
                  .Symbology("EAN 13")
                  .DataSource("c"));
    LFXContext context;
    Load(context, label.Build());
    const PrintDropReport expected = [] {
      PrintDropReport r;
      r.Add({0, 0, DropKind::kElementLeftOut, DropReason::kSymbolRefusesText});
      r.Add({1, 0, DropKind::kElementLeftOut, DropReason::kSymbolRefusesText});
      return r;
    }();
    std::string commands;
    ASSERT_EQ(context.PrintCommands(0, 1, refused.data(), static_cast<int32_t>(refused.size()), commands), 0)
        << language;
    EXPECT_EQ(commands.find("7777"), std::string::npos) << language;
    EXPECT_EQ(context.drops.listed, expected.listed) << language;
    ASSERT_EQ(RenderBitmap(context, refused), 0) << language;
    EXPECT_EQ(context.drops.listed, expected.listed) << language;
  }
}

TEST(PrintCallDrops, TheLogTextNamesElementAndReasonOnly) {
  EXPECT_EQ(DropText({3, 1, DropKind::kScriptFailed, DropReason::kCallScriptBudget}),
            "element 3, record 1: script failed (print call script budget used up)");
}

}  // namespace
}  // namespace orvane
