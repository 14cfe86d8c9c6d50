// The limits of each record of a print call across its elements, the report of what the call
// dropped, and the records that fail the call: one a budget cut, or with an element no record can
// draw.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context/lfx_context.h"
#include "engine/print/record_failure.h"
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
  // The initialisers copy the current limits before the body replaces them. Setting first would
  // save the new values and leak them into later tests.
  LimitsScope(const LuaLimits& script, const PrintCallLimits& call)
      : script_(DefaultLuaLimits()), call_(DefaultPrintCallLimits()) {
    SetDefaultLuaLimits(script);
    SetDefaultPrintCallLimits(call);
  }
  // Runs also when a failed ASSERT returns from the test early, so the limits are put back on that
  // path too.
  ~LimitsScope() {
    SetDefaultLuaLimits(script_);
    SetDefaultPrintCallLimits(call_);
  }

 private:
  LuaLimits script_;
  PrintCallLimits call_;
};

// The script never returns by itself, so it can end only at a limit.
const char kEndlessScript[] = "function format(r) while true do end end";

// A failed ASSERT leaves only this helper and marks the test as failed; the calling test runs on.
void Load(LFXContext& context, const std::vector<uint8_t>& label) {
  ASSERT_EQ(context.LoadTemplate(label.data(), static_cast<int32_t>(label.size()), 203, 1), 0);
}

// Returns the status and discards the commands. Tests that check what becomes of the output call
// PrintCommands themselves.
int32_t PrintZpl(LFXContext& context, const std::string& record) {
  std::string out;
  return context.PrintCommands(0, 1, record.data(), static_cast<int32_t>(record.size()), out);
}

// The second route for the same record: drawing to a bitmap has to meet the same limits and report
// the same drops as printing commands.
int32_t RenderBitmap(LFXContext& context, const std::string& record) {
  kest::gfx::Bitmap out;
  return context.RenderRecordBitmap(0, record.data(), static_cast<int32_t>(record.size()), out);
}

// Collects the reasons in order and checks on the way that the drops are of one kind, belong to
// record 0 and name elements 0, 1, 2 and so on without a gap. It sees only the listed drops; those
// beyond the list's cap appear in total alone.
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

TEST(PrintCallBudget, ScriptsBeyondTheRecordsInstructionsFailTheRecord) {
  // Each script may run 1M instructions, the record's scripts 2.5M together: two scripts use their own
  // limit, the third what is left, and the rest run nothing; the record is not printed.
  LimitsScope limits({16u << 20, 1'000'000, 60'000}, {2'500'000, 60'000, 65'536});
  LFXContext context;
  Load(context, kest::test::ManyScriptedTextsLabel(6, kEndlessScript));
  // The context is reused for both routes. Exactly six reasons are expected each time, so the
  // second call must start with a full budget and an empty report.
  for (int route = 0; route < 2; ++route) {
    ASSERT_EQ(route == 0 ? PrintZpl(context, "{\"t\":\"v\"}") : RenderBitmap(context, "{\"t\":\"v\"}"),
              kRecordOverBudget);
    // The message names the element at which the record's budget ran out, counted from 1, and not
    // the first drop. Elements 1 and 2 stop at their own limit of 1M each; the third gets the
    // remaining 0.5M and is the one blamed.
    EXPECT_EQ(context.message, u"打印失败：第1条记录的第3个元素（文本）超出单条记录的脚本运行限制");
    const auto own = DropReason::kScriptInstructionLimit, call = DropReason::kRecordScriptBudget;
    EXPECT_EQ(ReasonsOf(context.drops, DropKind::kScriptFailed),
              (std::vector<DropReason>{own, own, call, call, call, call}))
        << route;
  }
}

TEST(PrintCallBudget, AScriptAfterTheCallsTimeIsSpentFailsWithTheTimeLimitError) {
  PrintDropReport drops;
  // The second limit, the time, is 0 and so already spent, while a billion instructions rule out
  // the other limit. RunLuaFormat is not handed the report; the scope makes drops the one it
  // records into.
  PrintCallScope call(drops, {1'000'000'000, 0, 65'536});
  std::u16string out;
  // On failure out holds the error text instead of a formatted value, so the return value has to
  // be checked before out is used.
  EXPECT_FALSE(RunLuaFormat(nullptr, "function format(r) return 'x' end", "t", "v", Json::Value(), out, 1));
  EXPECT_EQ(out, u"script time limit exceeded");
  ASSERT_EQ(drops.listed.size(), 1u);
  EXPECT_EQ(drops.listed[0].why, DropReason::kRecordScriptBudget);
}

TEST(PrintCallBudget, TheRecordsScriptsOfTheHostileTemplateStopAtTheBudget) {
  // The cases are picked by position: 0 is the scripts, 1 the texts and 2 the grid. The order of
  // that list matters to these tests.
  const kest::test::HostileCase scripts = kest::test::CallBudgetCases()[0];
  LFXContext context;
  Load(context, scripts.label);
  ASSERT_EQ(PrintZpl(context, scripts.record), kRecordOverBudget);
  // The total counts the drops of all elements, while the list itself stops at kMaxListed.
  EXPECT_EQ(context.drops.total, static_cast<size_t>(kest::test::kBudgetCaseElements));
  const std::vector<DropReason> reasons = ReasonsOf(context.drops, DropKind::kScriptFailed);
  ASSERT_EQ(reasons.size(), PrintDropReport::kMaxListed);
  // The first scripts may stop on their own limits; from the third on only the record's budget is left.
  for (size_t i = 2; i < reasons.size(); ++i) EXPECT_EQ(reasons[i], DropReason::kRecordScriptBudget) << i;
}

TEST(PrintCallBudget, BoundTextsBeyondTheRecordsUnitsAreCutAndFailTheRecord) {
  const kest::test::HostileCase texts = kest::test::CallBudgetCases()[1];
  // Read from the defaults instead of being written out, so the lengths expected below follow a
  // change of the budget.
  const size_t budget = DefaultPrintCallLimits().textUnits;
  LFXContext context;
  Load(context, texts.label);
  for (int route = 0; route < 2; ++route) {
    // Only the command route gets this string; on the bitmap route it stays untouched anyway.
    std::string out = "kept";
    ASSERT_EQ(route == 0 ? context.PrintCommands(0, 1, texts.record.data(), int32_t(texts.record.size()), out)
                         : RenderBitmap(context, texts.record),
              kRecordOverBudget);
    EXPECT_EQ(out, "kept");  // nothing of the call is handed out
    EXPECT_EQ(context.message, u"打印失败：第1条记录的第5个元素（文本）超出单条记录的文本长度限制");
    // Adds up the text bound in all elements. The sum must equal the budget exactly: the fifth
    // text is cut to fill it to the last unit, and nothing gets in after that.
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
    // The four whole texts are no drops. The fifth, cut short, and those left empty after it count
    // one each.
    EXPECT_EQ(context.drops.total, static_cast<size_t>(kest::test::kBudgetCaseElements - 4));
    // Drops count elements from 0, messages from 1, so element 4 here is the fifth in the message
    // above.
    EXPECT_EQ(context.drops.listed[0], (PrintDrop{4, 0, DropKind::kTextCut, DropReason::kRecordTextBudget}));
    // The list holds consecutive elements from 4 on until it is full, which puts its last entry at
    // 4 + kMaxListed - 1.
    EXPECT_EQ(context.drops.listed.back().element, static_cast<int32_t>(4 + PrintDropReport::kMaxListed - 1));
  }
}

// A data grid of `rows` rows of 3 columns at the top of each label (rows of 2 dots, lines of 1 dot,
// no cell texts), on a sheet of columns x rows labels of 400 x 450 dots at 254 dpi.
std::vector<uint8_t> GridSheet(int sheetColumns, int sheetRows) {
  // Template lengths are hundredths of a millimetre: 4000 is 40 mm, and at 254 dpi, 10 dots per
  // mm, that makes 400 dots. Note that Sheet takes rows first, while this function takes columns
  // first.
  kest::test::LfxTemplate t;
  t.Cell(4000, 4500).Sheet(sheetRows, sheetColumns).Language("ZPL");
  t.Add(kest::test::LfxRecord::Make(kest::test::lfx_code::kDataGrid)
            .Box(0, 0, 4000, 20)
            .I32(24, 1)
            .I32(28, -1)
            .I32(32, 10)
            .DataSource("rows")
            .Tails({R"([{"Name":"","Value":"","DataSource":"a","Align":0,"Weight":1},)"
                    R"({"Name":"","Value":"","DataSource":"b","Align":0,"Weight":1},)"
                    R"({"Name":"","Value":"","DataSource":"c","Align":0,"Weight":1}])"}));
  return t.Build();
}

// The rows are empty objects, so GridRecord(2) gives {"rows":[{},{}]}. Their cells print no text
// but are charged to the cell budget all the same.
std::string GridRecord(int rows) {
  std::string record = "{\"rows\":[";
  for (int i = 0; i < rows; ++i) record += i ? ",{}" : "{}";
  return record + "]}";
}

// 254 dpi is exactly 10 dots per mm, so template lengths fall on whole dots and the pixel
// positions in the tests can be worked out by hand.
void LoadAt254(LFXContext& context, const std::vector<uint8_t>& label) {
  ASSERT_EQ(context.LoadTemplate(label.data(), static_cast<int32_t>(label.size()), 254, 1), 0);
}

TEST(PrintCallBudget, EveryRecordOfASheetHasTheWholeCellBudget) {
  // Four labels of 200 rows x 3 columns, and one label of 800 x 3: every cell prints.
  const std::string label = GridRecord(200);
  // A sheet takes a JSON array with one record per label.
  const std::string sheetData = "[" + label + "," + label + "," + label + "," + label + "]";
  LFXContext sheet;
  LoadAt254(sheet, GridSheet(2, 2));
  std::string out;
  // Each label has 200 x 3 = 600 cells, the sheet 2,400. The single label below needs the same
  // 2,400 in one record.
  ASSERT_EQ(sheet.PrintCommands(0, 1, sheetData.data(), int32_t(sheetData.size()), out), 0);
  EXPECT_TRUE(sheet.drops.Empty());
  kest::gfx::Bitmap bitmap;
  ASSERT_EQ(sheet.RenderSheetBitmap(1, 0, 0, 0, 0, sheetData.data(), int32_t(sheetData.size()), bitmap), 0);
  EXPECT_TRUE(sheet.drops.Empty());
  // The fourth label is the first, every ruling down to its 200th row.
  for (int y = 0; y < 450; ++y)
    for (int x = 0; x < 400; ++x)
      ASSERT_EQ(bitmap.GetPixel(400 + x, 450 + y), bitmap.GetPixel(x, y)) << x << "," << y;
  int lastRows = 0;  // the rulings of the last rows, which end at 402 dots
  // Column 500 lies 100 dots inside the right-hand label, and 450 + y is in the lower one.
  // Counting dark dots is needed because the comparison above would also pass if both labels lost
  // the same rows.
  for (int y = 396; y < 410; ++y) lastRows += kest::gfx::Luminance(bitmap.GetPixel(500, 450 + y)) < 128;
  EXPECT_GE(lastRows, 3);

  LFXContext single;
  LoadAt254(single, GridSheet(1, 1));
  // 800 rows of 2 dots need 1,600 dots on a label 450 dots high. Rows past the edge are not
  // reported as drops; only the budget decides.
  const std::string tall = GridRecord(800);
  ASSERT_EQ(single.PrintCommands(0, 1, tall.data(), int32_t(tall.size()), out), 0);
  EXPECT_TRUE(single.drops.Empty());
}

TEST(PrintCallBudget, GridsAndPanelsBeyondTheRecordsCellsFailTheRecord) {
  PrintCallLimits call = DefaultPrintCallLimits();
  // 90 is the exact edge for three columns: 30 rows use 90 cells and pass, 31 rows need 93 and
  // fail. The other limits keep their defaults.
  call.gridCells = 90;
  LimitsScope limits(DefaultLuaLimits(), call);
  LFXContext grid;
  LoadAt254(grid, GridSheet(2, 1));
  // 30 rows of 3 cells fit, 31 do not: the second label fails the sheet.
  const std::string data = "[" + GridRecord(30) + "," + GridRecord(31) + "]";
  std::string out = "kept";
  // The first label fits, but one failed record fails the whole call, and the caller's string is
  // left as it was.
  EXPECT_EQ(grid.PrintCommands(0, 1, data.data(), int32_t(data.size()), out), kRecordOverBudget);
  EXPECT_EQ(out, "kept");
  EXPECT_EQ(grid.message, u"打印失败：第2条记录的第1个元素（数据表格）超出单条记录的表格单元格限制");
  ASSERT_EQ(grid.drops.listed.size(), 1u);
  // Record 1 counted from 0 is the second label, the one the message calls 2.
  EXPECT_EQ(grid.drops.listed[0], (PrintDrop{0, 1, DropKind::kCellsLeftOut, DropReason::kRecordCellBudget}));
  kest::gfx::Bitmap bitmap;
  EXPECT_EQ(grid.RenderSheetBitmap(0, 0, 0, 0, 0, data.data(), int32_t(data.size()), bitmap), kRecordOverBudget);
  // A failed render hands out no bitmap, not even one with the first label on it.
  EXPECT_TRUE(bitmap.IsNull());

  // The nutrition panel's data rows are charged like the grid's.
  kest::test::LfxTemplate t;
  t.Cell(4000, 4500).Language("ZPL");
  t.Add(kest::test::LfxRecord::Make(kest::test::lfx_code::kNutritionFacts)
            .Box(0, 0, 4000, 4000)
            .I32(24, 10)
            .DataSource("rows")
            .Tails({"", R"([{"Name":"A","Alias":"","DataSource":"a","Align":0,"Weight":1},)"
                        R"({"Name":"B","Alias":"","DataSource":"b","Align":0,"Weight":1}])", ""}));
  LFXContext panel;
  LoadAt254(panel, t.Build());
  // The panel has two data columns, so 45 rows fill the 90 cells exactly and 46 need 92.
  const std::string fits = GridRecord(45), over = GridRecord(46);
  EXPECT_EQ(RenderBitmap(panel, fits), 0);
  EXPECT_EQ(panel.PrintCommands(0, 1, over.data(), int32_t(over.size()), out), kRecordOverBudget);
  EXPECT_EQ(panel.message, u"打印失败：第1条记录的第1个元素（营养成分表）超出单条记录的表格单元格限制");
  EXPECT_EQ(RenderBitmap(panel, over), kRecordOverBudget);
}

TEST(PrintCallBudget, TheHostileGridFailsItsRecordAtTheBudget) {
  PrintCallLimits call = DefaultPrintCallLimits();
  call.gridCells = 1'000;
  call.dataValues = 1'000'000;  // every one of the 100,000 rows is read
  LimitsScope limits(DefaultLuaLimits(), call);
  const kest::test::HostileCase grid = kest::test::CallBudgetCases()[2];
  LFXContext context;
  Load(context, grid.label);
  ASSERT_EQ(PrintZpl(context, grid.record), kRecordOverBudget);
  // The grid is reported once as an element, not once for each row or cell left out.
  ASSERT_EQ(context.drops.listed.size(), 1u);
  EXPECT_EQ(context.drops.listed[0].what, DropKind::kCellsLeftOut);
}

TEST(PrintCallDrops, EachCallReportsItsOwnDrops) {
  LFXContext context;
  Load(context, kest::test::ScriptedTextLabel(
                    "function format(r) local s = string.rep('x', 6 << 20) kest_data_set('a', s) "
                    "kest_data_set('b', s) kest_data_set('c', s) return 'stored' end"));
  // The status is 0: a refused store is reported, but the script still returns its text and the
  // record prints. Three values of 6 MiB are offered, 18 MiB together.
  ASSERT_EQ(PrintZpl(context, "{\"t\":\"v\"}"), 0);
  ASSERT_EQ(context.drops.listed.size(), 1u);
  EXPECT_EQ(context.drops.listed[0], (PrintDrop{0, 0, DropKind::kStoreRefused, DropReason::kStoreCapacity}));

  LFXContext texts;
  Load(texts, kest::test::ScriptedTextLabel(""));
  // 20,000 units exceed the limit of a single element, whereas texts of 16,000 pass uncut in the
  // budget test above. Unlike a cut by the record's budget, this cut leaves the status at 0.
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
    // Built through Add, as a report is filled, with one entry for each of the two elements. Both
    // routes and all languages must give the same list.
    const PrintDropReport expected = [] {
      PrintDropReport r;
      r.Add({0, 0, DropKind::kElementLeftOut, DropReason::kSymbolRefusesText});
      r.Add({1, 0, DropKind::kElementLeftOut, DropReason::kSymbolRefusesText});
      return r;
    }();
    std::string commands;
    // Data that does not fit a known symbology costs only that symbol; the call still succeeds. An
    // unknown symbology, tested next, fails the record.
    ASSERT_EQ(context.PrintCommands(0, 1, refused.data(), static_cast<int32_t>(refused.size()), commands), 0)
        << language;
    // No run of the refused digits may reach the output, not even in a language that would leave
    // the encoding to the printer.
    EXPECT_EQ(commands.find("7777"), std::string::npos) << language;
    EXPECT_EQ(context.drops.listed, expected.listed) << language;
    ASSERT_EQ(RenderBitmap(context, refused), 0) << language;
    EXPECT_EQ(context.drops.listed, expected.listed) << language;
  }
}

TEST(PrintCallDrops, AnElementNoSymbolBuilderKnowsFailsItsRecordOnEveryRoute) {
  namespace code = kest::test::lfx_code;
  // Pairs an element with the full message expected for it. The first two names differ from the
  // accepted "EAN 13" and "QR Code" only by a hyphen, so near spellings are not mended.
  struct Case {
    kest::test::LfxRecord element;
    const char16_t* message;
  };
  const Case cases[] = {
      {kest::test::LfxRecord::Make(code::kBarcode).Box(300, 300, 3000, 600).I32(28, 2).I32(32, 500).I32(56, -1)
           .Symbology("EAN-13").Tails({"5901234123457", ""}),
       u"打印失败：第1条记录的第2个元素（一维码）的条码类型“EAN-13”不支持"},
      {kest::test::LfxRecord::Make(code::kBarcode2D).Box(300, 300, 2000, 2000).I32(32, 4).I32(36, 4).I32(52, -1)
           .Symbology("QR-Code").Tails({"KEST", "", ""}),
       u"打印失败：第1条记录的第2个元素（二维码）的条码类型“QR-Code”不支持"},
      {kest::test::LfxRecord::Make(code::kBarcodeGrid).I32(12, 300).I32(16, 300).I32(20, 3000).I32(24, 1000)
           .I32(28, 1).I32(32, 1).I32(72, 2).I32(76, 500).Symbology("Code128").DataSource("rows").Text(288, "v")
           .Tails({"", ""}),
       u"打印失败：第1条记录的第2个元素（一维码表格）的条码类型“Code128”不支持"},
  };
  // Only the barcode grid is bound to data and needs this one row; the other two elements carry
  // their text in the template.
  const std::string record = R"({"rows":[{"v":"A1"}]})";
  for (const Case& c : cases) {
    for (const char* language : {"ZPL", "IPL", "ESC"}) {
      SCOPED_TRACE(language);
      kest::test::LfxTemplate label;
      label.Cell(6000, 4000).Language(language);
      // A drawable element comes first, so the bad one is index 1 in the drops and number 2 in the
      // message. It also gives the call something it could have printed, which the unchanged out
      // below shows was held back.
      label.Add(kest::test::LfxRecord::Make(code::kRectangle).Box(100, 100, 500, 500).I32(20, 20).I32(32, -1));
      label.Add(c.element);
      LFXContext context;
      Load(context, label.Build());
      std::string out = "kept";
      EXPECT_EQ(context.PrintCommands(0, 1, record.data(), int32_t(record.size()), out), kElementNotDrawable);
      EXPECT_EQ(context.message, c.message);
      EXPECT_EQ(out, "kept");
      ASSERT_EQ(context.drops.listed.size(), 1u);
      EXPECT_EQ(context.drops.listed[0], (PrintDrop{1, 0, DropKind::kElementLeftOut, DropReason::kUnknownSymbology}));
      // The bitmap route must refuse the record with the same code and message, though it uses no
      // printer language.
      EXPECT_EQ(RenderBitmap(context, record), kElementNotDrawable);
      EXPECT_EQ(context.message, c.message);
    }
  }
}

// The log text counts element and record from 0 as the drop stores them, unlike the messages shown
// to the user. It is built from the drop alone, which carries no label text or script output.
TEST(PrintCallDrops, TheLogTextNamesElementAndReasonOnly) {
  EXPECT_EQ(DropText({3, 1, DropKind::kScriptFailed, DropReason::kRecordScriptBudget}),
            "element 3, record 1: script failed (the record's script budget used up)");
}

}  // namespace
}  // namespace orvane
